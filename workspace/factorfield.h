#pragma once

class QLineEdit;

// Limits what the user types or pastes into the field to `maximum` characters, while texts that
// operations write with setText() stay whole. A text already longer than the limit can still be
// shortened by deleting. While exact fractions are on, a fraction has the limit for each of its
// two numbers (`-12/13` in a field of 5): a key that would make a number longer is refused, and
// a paste that would make a fraction with a number too long is refused whole, with a beep, as
// cutting it would make another number of it.
void LimitTypedLength(QLineEdit* field, int maximum);
