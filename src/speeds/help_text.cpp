#include "report/version.h"
#include "speeds/command_line.h"
#include "words/notes.h"

namespace speeds {

std::string help_text(bool manual_is_html_page) {
    // The adjacent literals join into one at compile time. Only the manual's name is added at run
    // time, so it is wrapped in std::string to make + join strings rather than pointers. The exit
    // status 3 stated here is main's not_clear, so the two must change together.
    return "Usage: quelmar-speeds [OPTION]... J1 k1 J2 k2 J3\n"
           "Check the critical speeds of a chain of three disks against engine orders\n"
           "and fixed excitations, or sweep one of its values.\n"
           "\n"
           "J1 J2 J3 are the inertias (kg m^2), k1 k2 the stiffnesses (N m/rad), in the\n"
           "order quelmar asks for them; each positive and finite.\n"
           "\n"
           "      --report=FILE    take the chain from a report quelmar wrote, in place of\n"
           "                         the five values (a report holds 4-digit values)\n"
           "      --rpm=MIN:MAX    the running speed range, in rpm\n"
           "      --orders=LIST    engine orders: a comma list (1,2,4.5), a range\n"
           "                         FROM:TO:STEP (0.5:12:0.5), four-stroke (0.5 to 12\n"
           "                         by 0.5) or two-stroke (1 to 15)\n"
           "      --hz=LIST        fixed excitation frequencies, in Hz (50,100)\n"
           "      --margin=PERCENT the separation margin asked, 0 to below 100; 10\n"
           "      --sweep=NAME=FROM:TO  sweep NAME, one of J1 k1 J2 k2 J3, from FROM to TO\n"
           "      --steps=N        the sweep's points, ends included, 2 to 10^9; 101\n"
           "      --log            geometric steps (FROM and TO above 0)\n"
           "      --csv=FILE       write the numbers as CSV to FILE\n"
           "      --intervals=FILE  write, for a sweep, where each mode is not clear of\n"
           "                         each excitation, its ends exact, as CSV to FILE\n"
           "      --svg=FILE       draw the interference chart, or a sweep's design\n"
           "                         chart, as SVG to FILE\n"
           "      --help           display this help and exit\n"
           "      --version        output version information and exit\n"
           "\n"
           "FILE - is standard output. Every number in a CSV file is the exact value,\n"
           "correctly rounded to 17 significant digits.\n"
           "\n"
           "Exit status is 0 when every verdict is clear (or a sweep ran), 3 when any\n"
           "is not, 1 when a file cannot be read or written, 2 for a wrong command line.\n"
           "See " +
           std::string(manual_is_html_page ? "quelmar-speeds.html" : "quelmar-speeds(1)") + ".\n";
}

std::string version_text() {
    return "quelmar-speeds (quelmar) " QUELMAR_VERSION "\n" + std::string(words::copyright_line) +
           "\n";
}

} // namespace speeds
