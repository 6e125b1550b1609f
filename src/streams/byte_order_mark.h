#pragma once

#include "streams/input_stream.h"

// At the start of the input: takes a UTF-8 byte-order mark (Notepad writes
// one), which is no part of the file name. Input that starts with a UTF-16
// byte-order mark (Windows PowerShell 5.1's redirection writes one) or a
// UTF-32 one holds no text the tool can read: that is told as a failed read,
// and the input ends.
void take_byte_order_mark(input_stream& in);
