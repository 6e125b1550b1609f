#pragma once

#include "analysis/chain_results.h"
#include "analysis/disk_chain.h"

// The frequencies and mode shapes of the chain as read (solved_chain.h
// keeps what solving it computed, for numbers derived from it).
chain_results analyse_chain(const disk_chain& chain);
