// Choosing the values of header fields, and Enter walking through them.

#include "client/documents/tfwcheck.h"

namespace kalvo::client {

void TFwcheck::ChooseFieldValue(int ord, QWidget *asking)
{
    Q_UNUSED(ord);
    Q_UNUSED(asking);
}

void TFwcheck::FieldEditKeyDown(QWidget &sender, int key)
{
    Q_UNUSED(sender);
    Q_UNUSED(key);
}

void TFwcheck::FieldChooseClick(QWidget &sender)
{
    Q_UNUSED(sender);
}

} // namespace kalvo::client
