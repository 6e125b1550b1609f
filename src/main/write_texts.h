#pragma once

#include "blocks/output_texts.h"
#include "streams/run_streams.h"

// Writes each text to its stream, in order; a note after everything the
// console holds.
void write_texts(run_streams& r, const output_texts& texts);
