#include "platform/widgets/zero_typing.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kalvo::widgets {
namespace {

// A text that shows the number zero and nothing else: "0", "0.00", "-0".
bool ShowsZero(const QString &text)
{
    static const QRegularExpression zero(u"^-?0+(\\.0+)?$"_s);
    return zero.match(text.trimmed()).hasMatch();
}

} // namespace

ZeroTyping::ZeroTyping(QLineEdit *box) : QObject(box), box_(box)
{
    box->installEventFilter(this);
}

ZeroTyping *ZeroTyping::attach(QLineEdit *box)
{
    return new ZeroTyping(box);
}

// The typed character then replaces the selected zero in the box's own handling.
bool ZeroTyping::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || box_->hasSelectedText() || !ShowsZero(box_->text()))
        return false;
    const QString typed = static_cast<QKeyEvent *>(event)->text();
    if (typed.size() == 1 && (typed[0].isDigit() || typed[0] == u'-'))
        box_->selectAll();
    return false;
}

} // namespace kalvo::widgets
