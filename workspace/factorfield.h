#pragma once

class QLineEdit;

// Limits what the user types or pastes into the field to `maximum` characters, while texts that
// operations write with setText() stay whole. A text already longer than the limit can still be
// shortened by deleting.
void LimitTypedLength(QLineEdit* field, int maximum);
