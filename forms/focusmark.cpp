#include "forms/focusmark.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace {

// Lies over its widget, a sibling above it, so that the widget's own children (a viewport, a
// scroll bar that shows itself later) never cover it; draws the mark at its edge and lets the
// mouse through.
class FocusFrame : public QWidget {
public:
    explicit FocusFrame(QWidget* around) : QWidget(around->parentWidget()), around_(around)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        follow();
    }

    void follow()
    {
        setGeometry(around_->geometry());
        raise();
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        DrawFocusMark(painter, rect(), around_->palette());
    }

private:
    QWidget* around_;
};

class FocusFollower : public QObject {
public:
    explicit FocusFollower(QWidget* widget) : QObject(widget), widget_(widget) {}
    ~FocusFollower() override { delete frame_; }
    FocusFollower(const FocusFollower&) = delete;
    FocusFollower& operator=(const FocusFollower&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != widget_)
            return false;
        // The frame is a child of the widget's parent, which may have deleted it: one read of
        // the guard per event.
        FocusFrame* frame = frame_.data();
        switch (event->type()) {
        case QEvent::FocusIn:
            if (frame == nullptr && widget_->parentWidget() != nullptr)
                frame_ = frame = new FocusFrame(widget_);
            if (frame != nullptr) {
                frame->follow();
                frame->show();
            }
            break;
        case QEvent::FocusOut:
        case QEvent::Hide:
            if (frame != nullptr)
                frame->hide();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (frame != nullptr)
                frame->follow();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget* widget_;
    QPointer<FocusFrame> frame_;
};

}  // namespace

QColor FocusColour(const QPalette& palette) { return palette.color(QPalette::Highlight).darker(125); }

void DrawFocusMark(QPainter& painter, const QRect& rect, const QPalette& palette)
{
    if (rect.width() <= 2 * focusmark::Width || rect.height() <= 2 * focusmark::Width)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor frame = FocusColour(palette);
    // Four bands rather than a wide pen: whole pixels at every scale, no corner overlap.
    const int w = focusmark::Width;
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), w), frame);
    painter.fillRect(QRect(rect.left(), rect.bottom() - w + 1, rect.width(), w), frame);
    painter.fillRect(QRect(rect.left(), rect.top() + w, w, rect.height() - 2 * w), frame);
    painter.fillRect(QRect(rect.right() - w + 1, rect.top() + w, w, rect.height() - 2 * w), frame);
    painter.setPen(QPen(palette.color(QPalette::HighlightedText), 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(w, w, -w - 1, -w - 1));
    painter.restore();
}

void MarkFocusAround(QWidget* widget) { widget->installEventFilter(new FocusFollower(widget)); }
