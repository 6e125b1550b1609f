#include "blocks/input_block.h"

#include "report/texts.h"

std::string input_block(const disk_shaft_model& model) {
    std::string block(text::boundary_conditions);
    for (int i = 1; i <= disk_count - 1; ++i) {
        block += inertia_echo(i, model.inertia[i].raw());
        block += stiffness_echo(i, model.stiffness[i].raw());
    }
    block += last_inertia_echo(disk_count, model.inertia[disk_count].raw());
    return block;
}
