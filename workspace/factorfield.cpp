#include "workspace/factorfield.h"

#include <QLineEdit>
#include <QValidator>

namespace {

class TypedLengthValidator : public QValidator {
public:
    TypedLengthValidator(QLineEdit* field, int maximum) : QValidator(field), field_(field), maximum_(maximum) {}

    State validate(QString& input, int& /*pos*/) const override
    {
        // QLineEdit::setText() bypasses the validator; here only edits arrive.
        if (input.size() <= maximum_ || input.size() < field_->text().size())
            return Acceptable;
        return Invalid;
    }

private:
    QLineEdit* field_;
    int maximum_;
};

}  // namespace

void LimitTypedLength(QLineEdit* field, int maximum)
{
    field->setValidator(new TypedLengthValidator(field, maximum));
}
