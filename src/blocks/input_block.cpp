#include "blocks/input_block.h"

#include "report/texts.h"

std::string input_block(const disk_chain& chain) {
    std::string block(text::boundary_conditions);
    for (int i = 1; i <= disk_count - 1; ++i) {
        block += inertia_echo(i, chain.typed_inertia(i).raw());
        block += stiffness_echo(i, chain.typed_stiffness(i).raw());
    }
    block += last_inertia_echo(disk_count, chain.typed_inertia(disk_count).raw());
    return block;
}
