#include "main/write_texts.h"

void write_texts(run_streams& r, const output_texts& texts) {
    for (const output_text& t : texts) {
        switch (t.to) {
        case destination::console:
            put_text(r.console, t.text);
            break;
        case destination::report_file:
            put_text(r.report_file, t.text);
            break;
        case destination::errors:
            put_error(r, t.text);
            break;
        }
    }
}
