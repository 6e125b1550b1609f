#include "analysis/analyse_chain.h"

#include "analysis/solved_chain.h"

chain_results analyse_chain(const disk_chain& chain) {
    return solved_chain(chain).results();
}
