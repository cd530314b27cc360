/*
 * Draws SVG resources as icons whose copies share one store of pixmaps. QIcon's requests reach a
 * PictureEngine, which passes them to the Drawing of its resource; that answers from its stored
 * pixmaps, then from the pixels drawn at build time, then from the SVG reader. A deferred icon
 * puts another icon behind its engine, made at the first request that needs it and used for the
 * later ones. The stores take no lock, so the icons belong on one thread.
 */
#include "forms/picture.h"

#include "forms/predrawn.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

namespace {

// The picture drawn at build time for `box`, if there is one.
const PreDrawnPicture* PreDrawn(const QString& resource, const QSize& box)
{
    // The box asked for has to match, not the picture's own size: a picture of 48 × 24 drawn for
    // the box 48 × 48 is not found under 48 × 24.
    for (const PreDrawnPicture& picture : PreDrawnPictures)
        if (picture.box == box && resource == QLatin1String(picture.resource))
            return &picture;
    return nullptr;
}

// One SVG file and its pixmaps by size and mode. The sizes drawn at build time come from the
// table; any other is drawn from the file through Qt's SVG image plug-in, which is loaded only
// then (at another device pixel ratio, or when a window is scaled).
class Drawing {
public:
    explicit Drawing(QString resource) : resource_(std::move(resource)) {}

    // The size the picture takes inside `size`, proportions kept: a natural 100 × 50 in 48 × 48
    // gives 48 × 24. Where no natural size can be read the result is empty, which draw turns into
    // a null pixmap.
    QSize fit(const QSize& size)
    {
        if (const PreDrawnPicture* drawn = PreDrawn(resource_, size))
            return drawn->size;
        const QSize natural = naturalSize();
        return natural.isEmpty() ? QSize() : natural.scaled(size, Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode)
    {
        // The key holds the box asked for, not the fitted size. Null results are stored too, so a
        // resource that cannot be read is tried once per box and mode.
        const Key key{size.width(), size.height(), mode};
        if (auto found = pixmaps_.find(key); found != pixmaps_.end())
            return found->second;
        // Other modes are styled from the Normal pixmap, fetched through this same method so that
        // it is stored as well; the call goes one level deep, since Normal is drawn directly.
        QPixmap drawn = mode == QIcon::Normal || mode == QIcon::Active ? draw(size) : styled(pixmap(size, QIcon::Normal), mode);
        pixmaps_.emplace(key, drawn);
        return drawn;
    }

private:
    using Key = std::tuple<int, int, int>;

    QSize naturalSize()
    {
        if (!natural_) {
            // Set before the search, so that a failed look-up also counts as done and the file is
            // not opened for it again.
            natural_ = QSize();
            for (const PreDrawnPicture& picture : PreDrawnPictures)
                if (resource_ == QLatin1String(picture.resource))
                    natural_ = picture.natural;
            if (natural_->isEmpty())
                natural_ = QImageReader(resource_, "svg").size();
        }
        return *natural_;
    }

    QPixmap draw(const QSize& size)
    {
        if (const PreDrawnPicture* drawn = PreDrawn(resource_, size)) {
            // The image only borrows the table's memory; fromImage makes a pixmap that no longer
            // depends on it. Rows of 32-bit pixels need no padding, so no row length is given.
            const QImage image(reinterpret_cast<const uchar*>(drawn->pixels), drawn->size.width(), drawn->size.height(),
                               QImage::Format_ARGB32_Premultiplied);
            return QPixmap::fromImage(image);
        }
        const QSize actual = fit(size);
        if (actual.isEmpty())
            return QPixmap();
        QImageReader reader(resource_, "svg");
        // Set before read, so that the SVG is rendered at the final size instead of being scaled
        // as pixels afterwards.
        reader.setScaledSize(actual);
        const QImage image = reader.read();
        return image.isNull() ? QPixmap() : QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }

    // A disabled or selected picture looks as the style makes such pictures look.
    static QPixmap styled(const QPixmap& normal, QIcon::Mode mode)
    {
        // Styles exist only under a QApplication; without one, the normal picture serves for every
        // mode.
        if (normal.isNull() || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
            return normal;
        QStyleOption option;
        option.palette = QApplication::palette();
        const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, normal, &option);
        return generated.isNull() ? normal : generated;
    }

    QString resource_;
    std::optional<QSize> natural_;
    std::map<Key, QPixmap> pixmaps_;
};

class PictureEngine : public QIconEngine {
public:
    PictureEngine(std::shared_ptr<Drawing> drawing, QList<QSize> sizes)
        : drawing_(std::move(drawing)), sizes_(std::move(sizes))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The rectangle is in logical pixels: 48 × 48 at ratio 2 asks for a pixmap of 96 × 96, so
        // the picture stays sharp.
        const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1.0;
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return drawing_->fit(size); }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override { return drawing_->pixmap(size, mode); }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override
    {
        return pixmap(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return sizes_; }

    QString key() const override { return QStringLiteral("TrivixPicture"); }

    // The copy shares the Drawing, and so the pixmaps already drawn.
    QIconEngine* clone() const override { return new PictureEngine(drawing_, sizes_); }

private:
    std::shared_ptr<Drawing> drawing_;
    QList<QSize> sizes_;
};

// The icon a DeferredIcon stands for, made once for all its copies.
class Deferred {
public:
    explicit Deferred(std::function<QIcon()> make) : make_(std::move(make)) {}

    const QIcon& icon()
    {
        // An empty `make` gives a null icon, where calling it would throw. The result is kept, so
        // `make` runs once for all copies.
        if (!icon_)
            icon_ = make_ ? make_() : QIcon();
        return *icon_;
    }

private:
    std::function<QIcon()> make_;
    std::optional<QIcon> icon_;
};

class DeferredEngine : public QIconEngine {
public:
    explicit DeferredEngine(std::shared_ptr<Deferred> deferred) : deferred_(std::move(deferred)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        deferred_->icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return deferred_->icon().actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return deferred_->icon().pixmap(size, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override
    {
        return pixmap(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return deferred_->icon().availableSizes(mode, state);
    }

    // Holds even if `make` later gives a null icon: finding out would mean calling it.
    bool isNull() override { return false; }

    QString key() const override { return QStringLiteral("TrivixDeferred"); }

    QIconEngine* clone() const override { return new DeferredEngine(deferred_); }

private:
    std::shared_ptr<Deferred> deferred_;
};

// Every file drawn so far, kept until the application object goes.
std::shared_ptr<Drawing> DrawingOf(const QString& resource)
{
    static QHash<QString, std::shared_ptr<Drawing>> drawings;
    // The table is empty at the first call and again once cleared, so each application object gets
    // its own clean-up. Pixmaps must not outlive the application; clearing drops the table's
    // share, while an icon still alive keeps its Drawing.
    if (drawings.isEmpty())
        qAddPostRoutine([] { drawings.clear(); });
    std::shared_ptr<Drawing>& drawing = drawings[resource];
    if (!drawing)
        drawing = std::make_shared<Drawing>(resource);
    return drawing;
}

}  // namespace

QIcon Picture(const QString& resource) { return QIcon(new PictureEngine(DrawingOf(resource), {})); }

QIcon WindowPicture(const QString& resource)
{
    return QIcon(new PictureEngine(DrawingOf(resource), {QSize(16, 16), QSize(32, 32), QSize(48, 48)}));
}

QIcon DeferredIcon(std::function<QIcon()> make)
{
    return QIcon(new DeferredEngine(std::make_shared<Deferred>(std::move(make))));
}
