/*
 * Examines the widgets of a window and returns what looks wrong as lines of text. LookFaults
 * gathers the shown buttons and labels once, then runs three checks that append to one list, and
 * last puts the window title before each line. Overlaps and cut captions are worked out from
 * geometry and font metrics, read-only looks from rendered pixels, so the window should have its
 * final layout first. Apart from that, ItemViewWarnings replaces Qt's message handler during its
 * lifetime and gathers matching warnings in one static list.
 */
#include "tests/client/window_look.h"

#include "platform/widgets/read_only_look.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace kalvo::test {
namespace {

// isVisibleTo asks whether the widget would show along with the window, so a hidden parent rules
// it out too. Names starting with "qt_" belong to parts Qt creates inside its own widgets.
bool Shown(const QWidget *widget, const QWidget &window)
{
    return widget->isVisibleTo(&window) && !widget->objectName().startsWith(u"qt_"_s) && !widget->size().isEmpty();
}

QString NameOf(const QWidget *widget)
{
    QString text;
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        text = button->text();
    else if (const auto *label = qobject_cast<const QLabel *>(widget))
        text = label->text();
    // One arg call fills in the three texts together, so a "%2" inside a caption is not taken for
    // a placeholder.
    return u"%1 \"%2\" (%3)"_s.arg(QString::fromLatin1(widget->metaObject()->className()), text, widget->objectName());
}

QRect InWindow(const QWidget *widget, const QWidget &window)
{
    // Window coordinates make buttons with different parents comparable.
    return {widget->mapTo(&window, QPoint()), widget->size()};
}

// A caption as drawn: "&&" is an ampersand, a single "&" marks the shortcut.
QString Drawn(QString text)
{
    // Double ampersands are set aside before single ones are removed, or they would vanish as
    // well: "A&&B(&C)" becomes "A\x01B(&C)", then "A\x01B(C)", and ends as "A&B(C)".
    text.replace(u"&&"_s, u"\x01"_s);
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

int TextWidth(const QWidget &widget, const QString &text)
{
    // The widest line counts, not the sum of the lines; empty text needs 0.
    int widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = qMax(widest, widget.fontMetrics().horizontalAdvance(line));
    return widest;
}

// The room a button leaves its caption: an indicator or an icon takes its share.
int CaptionRoom(const QAbstractButton &button)
{
    int room = button.contentsRect().width();
    const QStyle &style = *button.style();
    if (qobject_cast<const QCheckBox *>(&button))
        room -= style.pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &button) +
                style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &button);
    else if (qobject_cast<const QRadioButton *>(&button))
        room -= style.pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &button) +
                style.pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &button);
    const auto *tool = qobject_cast<const QToolButton *>(&button);
    // A tool button has its icon beside the caption in one style alone, whereas other buttons
    // place it there whenever they have one. With a 16 px icon, a room of 100 px shrinks to 80.
    const bool iconBeside = tool ? tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon : !button.icon().isNull();
    if (iconBeside && !button.icon().isNull())
        room -= button.iconSize().width() + 4;
    return room;
}

bool CaptionShown(const QAbstractButton &button)
{
    const auto *tool = qobject_cast<const QToolButton *>(&button);
    // An icon-only tool button without an icon falls back to drawing its text, so its caption is
    // still measured.
    return !button.text().isEmpty() &&
           !(tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull());
}

void OverlappingButtons(const QWidget &window, const QList<QAbstractButton *> &buttons, QStringList &faults)
{
    for (qsizetype i = 0; i < buttons.size(); ++i)
        for (qsizetype k = i + 1; k < buttons.size(); ++k)
            if (InWindow(buttons[i], window).intersects(InWindow(buttons[k], window)))
                faults << u"%1 overlaps %2"_s.arg(NameOf(buttons[i]), NameOf(buttons[k]));
}

void CutCaptions(const QList<QAbstractButton *> &buttons, const QList<QLabel *> &labels, QStringList &faults)
{
    const auto check = [&faults](const QWidget *widget, int needed, int room) {
        // A caption exactly as wide as its room fits.
        if (needed > room)
            faults << u"%1 needs %2 px, has %3"_s.arg(NameOf(widget)).arg(needed).arg(room);
    };
    for (const QAbstractButton *button : buttons)
        if (CaptionShown(*button))
            check(button, TextWidth(*button, Drawn(button->text())), CaptionRoom(*button));
    for (const QLabel *label : labels) {
        // Wrapped text breaks to fit, and the markup of rich text is not drawn, so a plain width
        // would mean nothing for either. AutoText is resolved with the same guess Qt makes.
        const bool rich = label->textFormat() == Qt::RichText ||
                          (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        if (label->text().isEmpty() || label->wordWrap() || rich)
            continue;
        // Without a buddy a label draws "&" literally, so it has to count towards the width.
        const QString text = label->buddy() ? Drawn(label->text()) : label->text();
        // A negative indent is Qt's mark for "not set" and counts as 0 here.
        check(label, TextWidth(*label, text), label->contentsRect().width() - 2 * qMax(0, label->indent()));
    }
}

// The colour an editor's ground is drawn in: the commonest inside its frame.
QRgb GroundOf(QWidget &editor)
{
    auto *area = qobject_cast<QAbstractScrollArea *>(&editor);
    // For a scroll area the viewport alone is pictured, which leaves out the frame and scroll
    // bars.
    const QImage picture = (area ? area->viewport() : &editor)->grab().toImage();
    QHash<QRgb, int> counts;
    // Three pixels are dropped on every side. A picture at most 6 px wide or high yields no
    // counts, and the result is then 0.
    for (int y = 3; y < picture.height() - 3; ++y)
        for (int x = 3; x < picture.width() - 3; ++x)
            ++counts[picture.pixel(x, y)];
    // QHash iterators dereference to the value, so the counts are compared and key() gives the
    // colour.
    const auto commonest = std::max_element(counts.cbegin(), counts.cend());
    return commonest == counts.cend() ? 0 : commonest.key();
}

QRgb EditableGround(QWidget &like)
{
    // The reference has no parent and takes only font and size from the editor, so a palette set
    // on the editor itself does not reach it and shows up in the comparison.
    QLineEdit editable;
    editable.setFont(like.font());
    editable.resize(like.size());
    // The reference is never shown, so its style is applied here explicitly.
    editable.ensurePolished();
    return GroundOf(editable);
}

void EditableLooks(const QWidget &window, QStringList &faults)
{
    for (QWidget *editor : window.findChildren<QWidget *>()) {
        const std::optional<bool> readOnly = widgets::EditorReadOnly(*editor);
        // Widgets without a read-only state are passed over. The two pictures come last because
        // they cost the most, and they are taken just for editors that are read-only or disabled.
        // The colours must be equal to the last bit to count as a fault.
        if (readOnly && Shown(editor, window) && (*readOnly || !editor->isEnabled()) &&
            GroundOf(*editor) == EditableGround(*editor))
            faults << u"read-only %1 %2 looks editable"_s.arg(QString::fromLatin1(editor->metaObject()->className()),
                                                              editor->objectName());
    }
}

} // namespace

QStringList LookFaults(QWidget &window)
{
    QList<QAbstractButton *> buttons;
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>())
        if (Shown(button, window))
            buttons << button;
    QList<QLabel *> labels;
    // A label with a picture has no caption to measure.
    for (QLabel *label : window.findChildren<QLabel *>())
        if (Shown(label, window) && label->pixmap().isNull())
            labels << label;
    QStringList faults;
    OverlappingButtons(window, buttons, faults);
    CutCaptions(buttons, labels, faults);
    EditableLooks(window, faults);
    for (QString &fault : faults)
        fault.prepend(window.windowTitle() + u": "_s);
    return faults;
}

namespace {

void CollectItemViewWarning(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // Messages that do not match are dropped, not handed to the earlier handler.
    if (type == QtWarningMsg && (text.contains(u"QAbstractItemView"_s) || text.contains(u"editor"_s)))
        ItemViewWarnings::seen() << text;
}

} // namespace

ItemViewWarnings::ItemViewWarnings() : previous_(qInstallMessageHandler(&CollectItemViewWarning))
{
    // The list is shared, so a new collector also discards what an earlier one gathered.
    seen().clear();
}

ItemViewWarnings::~ItemViewWarnings()
{
    // Restores the handler found at construction, so nested collectors must end in reverse order.
    qInstallMessageHandler(previous_);
}

QStringList &ItemViewWarnings::seen()
{
    // Qt's handler is a plain function without an object, hence a static list; it also remains
    // readable after the collector is gone.
    static QStringList warnings;
    return warnings;
}

} // namespace kalvo::test
