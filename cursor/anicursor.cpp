/*
 * Reads an animated cursor file into decoded frames plus a list of timed steps, then plays the
 * steps with a timer. The parser splits the RIFF container into chunks, decodes each icon frame
 * from a bitmap or a PNG, and gives no result if a check fails. Its views point into the caller's
 * bytes, so those must stay alive until parsing returns; the images it yields are independent of
 * them. The player builds one cursor per frame up front and then moves only a step index,
 * announcing the current cursor by signal. A single application-owned instance is kept in a slot
 * that loading replaces.
 */
#include "cursor/anicursor.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QPixmap>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

using anicursor::MaxFrames;
using anicursor::MaxSide;
using anicursor::MaxSteps;
using anicursor::MaxTotalPixels;

// Sizes are compared in 64 bits, so no sum of two 32-bit fields can wrap.
using Size = std::int64_t;

// Little-endian read with no bounds check: the caller proves with Inside that the four bytes
// exist. Widening each byte before its shift keeps a top byte of 0x80 or more out of the sign bit
// of int. Bytes 10 02 00 00 (hex) give 0x210 = 528.
std::uint32_t U32(QByteArrayView b, Size at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.data()) + at;
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint16_t U16(QByteArrayView b, Size at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.data()) + at;
    return std::uint16_t(p[0] | p[1] << 8);
}

std::uint8_t U8(QByteArrayView b, Size at) { return std::uint8_t(b[at]); }

// PNG stores its integers high byte first, unlike the RIFF, icon and bitmap fields. The caller
// checks the bounds here too.
std::uint32_t U32BigEndian(QByteArrayView b, Size at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.data()) + at;
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

// The array bound of 5 admits only four-letter literals with their closing NUL, which is not
// compared. Too few bytes after `at` give false, even when `at` lies past the end.
bool HasTag(QByteArrayView b, Size at, const char (&tag)[5])
{
    return b.size() - at >= 4 && b.sliced(at, 4) == QByteArrayView(tag, 4);
}

// Whether [at, at + length) lies inside b.
bool Inside(QByteArrayView b, Size at, Size length)
{
    // Compares the length with what remains instead of adding it to `at`; the order matters, since
    // the remainder means something only once `at` is known to be within the view.
    return at >= 0 && length >= 0 && at <= b.size() && length <= b.size() - at;
}

// Both views borrow from the level being split, so a chunk is valid only as long as the file's
// bytes.
struct Chunk {
    QByteArrayView id;
    QByteArrayView data;
};

// The chunks of one RIFF level; false when a chunk claims more bytes than its level holds or
// the level ends inside a chunk header. A missing pad byte after the last odd-sized chunk is
// accepted.
bool SplitChunks(QByteArrayView level, std::vector<Chunk>& chunks, Size maxChunks)
{
    Size at = 0;
    while (at < level.size()) {
        if (!Inside(level, at, 8))
            return false;
        const Size length = U32(level, at + 4);
        if (!Inside(level, at + 8, length))
            return false;
        // Bounds the vector's growth, since a chunk can be as small as its 8-byte header.
        if (Size(chunks.size()) >= maxChunks)
            return false;
        chunks.push_back({level.sliced(at, 4), level.sliced(at + 8, length)});
        // Chunks start at even offsets: a length of 5 advances 8 + 5 + 1 = 14 bytes. If the last
        // pad byte is missing, `at` ends one past the level, which the loop condition takes as the
        // end.
        at += 8 + length + (length & 1);
    }
    return true;
}

struct DibHeader {
    Size headerSize = 0;
    int width = 0;
    int height = 0;  // of the image, half the bitmap's height (colour bits over the AND mask)
    int bits = 0;
    Size colours = 0;
};

// Decodes an icon's bitmap, which has no file header: info header, palette, colour rows, then a
// 1-bit mask. Only uncompressed data of 1, 4, 8, 24 or 32 bits is taken. The sizes are limited
// before any offset is computed from them, and the offsets are checked before a pixel is read.
std::optional<QImage> DecodeDib(QByteArrayView b)
{
    if (!Inside(b, 0, 40))
        return std::nullopt;
    DibHeader h;
    h.headerSize = U32(b, 0);
    const auto width = std::int32_t(U32(b, 4));
    const auto doubledHeight = std::int32_t(U32(b, 8));
    h.bits = U16(b, 14);
    const std::uint32_t compression = U32(b, 16);
    const std::uint32_t used = U32(b, 32);
    if (h.headerSize < 40 || h.headerSize > b.size() || compression != 0)
        return std::nullopt;
    // The fields are read as signed, so a top-down bitmap with its negative height is refused
    // here. The height covers colour and mask rows together, hence the limit of twice MaxSide and
    // the minimum of 2.
    if (width < 1 || width > MaxSide || doubledHeight < 2 || doubledHeight > 2 * MaxSide)
        return std::nullopt;
    h.width = width;
    h.height = doubledHeight / 2;
    switch (h.bits) {
    case 1:
    case 4:
    case 8:
        // Zero stands for the full palette, 16 entries at 4 bits. A smaller count moves the colour
        // rows forward, because they follow the palette directly.
        h.colours = used == 0 ? Size(1) << h.bits : Size(used);
        if (h.colours > Size(1) << h.bits)
            return std::nullopt;
        break;
    case 24:
    case 32:
        h.colours = used;  // an optional palette, unused for drawing
        if (h.colours > 256)
            return std::nullopt;
        break;
    default:
        return std::nullopt;
    }

    const Size palette = h.headerSize;
    const Size colourBits = palette + 4 * h.colours;
    // Rows are padded to whole 32-bit words: 33 pixels at 1 bit give (33 + 31) / 32 * 4 = 8 bytes.
    // The mask rows below follow the same rule with one bit per pixel.
    const Size colourStride = (Size(h.width) * h.bits + 31) / 32 * 4;
    const Size maskBits = colourBits + colourStride * h.height;
    const Size maskStride = (Size(h.width) + 31) / 32 * 4;
    if (!Inside(b, colourBits, colourStride * h.height))
        return std::nullopt;
    // 32-bit images with alpha need no mask, and some writers leave it out.
    const bool hasMask = Inside(b, maskBits, maskStride * h.height);
    if (!hasMask && h.bits != 32)
        return std::nullopt;

    QImage image(h.width, h.height, QImage::Format_ARGB32);
    if (image.isNull())
        return std::nullopt;

    // A 32-bit image whose alpha bytes are all zero is taken as having no alpha, or it would
    // vanish entirely. The mask then decides, and without a mask every pixel is opaque.
    bool anyAlpha = false;
    if (h.bits == 32) {
        for (int y = 0; y < h.height && !anyAlpha; ++y)
            for (int x = 0; x < h.width && !anyAlpha; ++x)
                anyAlpha = U8(b, colourBits + y * colourStride + 4 * x + 3) != 0;
    }

    for (int row = 0; row < h.height; ++row) {
        // Rows are stored bottom-up.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(h.height - 1 - row));
        const Size colourRow = colourBits + row * colourStride;
        const Size maskRow = maskBits + row * maskStride;
        for (int x = 0; x < h.width; ++x) {
            QRgb rgb = 0;
            int alpha = 255;
            if (h.bits <= 8) {
                const Size bitOffset = Size(x) * h.bits;
                const int byte = U8(b, colourRow + bitOffset / 8);
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 has bit offset 12:
                // byte 1, shift 8 - 4 - 4 = 0, the low half.
                const int shift = 8 - h.bits - int(bitOffset % 8);
                const int index = (byte >> shift) & ((1 << h.bits) - 1);
                // An index beyond a shortened palette reads no entry and leaves the pixel black;
                // the mask can still clear it.
                if (index < h.colours) {
                    const Size entry = palette + 4 * Size(index);
                    rgb = qRgb(U8(b, entry + 2), U8(b, entry + 1), U8(b, entry));
                }
            } else {
                const Size pixel = colourRow + Size(x) * (h.bits / 8);
                rgb = qRgb(U8(b, pixel + 2), U8(b, pixel + 1), U8(b, pixel));
                if (anyAlpha)
                    alpha = U8(b, pixel + 3);
            }
            if (!anyAlpha && hasMask && (U8(b, maskRow + x / 8) >> (7 - x % 8) & 1) != 0)
                alpha = 0;
            // The image is not premultiplied, so the colour is stored as read. A pixel with alpha
            // 0 becomes 0 whatever its colour, so masked pixels that would invert the screen are
            // simply transparent.
            line[x] = alpha == 0 ? 0 : (rgb & 0x00FFFFFFu) | QRgb(alpha) << 24;
        }
    }
    return image;
}

std::optional<QImage> DecodePng(QByteArrayView b)
{
    // The signature, then the IHDR chunk with the size, read before Qt allocates anything.
    if (!Inside(b, 0, 24) || !HasTag(b, 12, "IHDR"))
        return std::nullopt;
    const std::uint32_t width = U32BigEndian(b, 16);
    const std::uint32_t height = U32BigEndian(b, 20);
    if (width < 1 || width > std::uint32_t(MaxSide) || height < 1 || height > std::uint32_t(MaxSide))
        return std::nullopt;
    // Wraps the bytes without copying them; this is sound because the reader is gone before the
    // caller's view is.
    QByteArray bytes = QByteArray::fromRawData(b.data(), b.size());
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, "png");
    // The size Qt reports must match the one checked above, so the limit holds for the image that
    // is actually decoded.
    if (reader.size() != QSize(int(width), int(height)))
        return std::nullopt;
    QImage image = reader.read();
    if (image.isNull() || image.size() != QSize(int(width), int(height)))
        return std::nullopt;
    image.convertTo(QImage::Format_ARGB32);
    // As from bitmaps: a pixel that is fully transparent is 0.
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) == 0)
                line[x] = 0;
    }
    return image;
}

bool IsPng(QByteArrayView b) { return b.startsWith(QByteArrayView("\x89PNG\r\n\x1a\n", 8)); }

}  // namespace

// Decodes one image of an icon (type 1) or cursor (type 2) directory: a 6-byte header, then 16
// bytes per entry. Entry offsets count from the start of these bytes, not from the start of the
// animation file.
std::optional<AniFrame> ParseIconFrame(QByteArrayView bytes, int preferredSide)
{
    if (!Inside(bytes, 0, 6) || U16(bytes, 0) != 0)
        return std::nullopt;
    const int type = U16(bytes, 2);
    const int count = U16(bytes, 4);
    if ((type != 1 && type != 2) || count < 1 || !Inside(bytes, 6, Size(count) * 16))
        return std::nullopt;

    // The entry nearest to the wanted size; the first of equals.
    Size entry = 6;
    int bestDistance = INT_MAX;
    for (int i = 0; i < count; ++i) {
        const Size at = 6 + Size(i) * 16;
        // A width byte of 0 means 256. Only the width is compared: with 32 wanted, entries of 16
        // and 48 are both 16 away and the first is kept.
        const int side = U8(bytes, at) == 0 ? 256 : U8(bytes, at);
        const int distance = std::abs(side - preferredSide);
        if (distance < bestDistance) {
            bestDistance = distance;
            entry = at;
        }
    }
    const Size length = U32(bytes, entry + 8);
    const Size offset = U32(bytes, entry + 12);
    if (!Inside(bytes, offset, length))
        return std::nullopt;
    const QByteArrayView data = bytes.sliced(offset, length);

    std::optional<QImage> image = IsPng(data) ? DecodePng(data) : DecodeDib(data);
    if (!image)
        return std::nullopt;

    AniFrame frame;
    frame.image = std::move(*image);
    const int w = frame.image.width();
    const int h = frame.image.height();
    // Only cursor entries carry a hot spot in these two fields; in icon entries they mean
    // something else, so the centre is used. Clamping keeps the spot inside the image: x = 40 in a
    // 32-pixel image becomes 31.
    if (type == 2)
        frame.hotSpot = QPoint(std::min<int>(U16(bytes, entry + 4), w - 1), std::min<int>(U16(bytes, entry + 6), h - 1));
    else
        frame.hotSpot = QPoint(w / 2, h / 2);
    return frame;
}

// Gathers the chunks first and interprets them afterwards, so their order in the file does not
// matter. In a result, each step's frame is a valid index into `frames` and its time is at least
// one jiffy; the player relies on both.
std::optional<AniCursorData> ParseAniCursor(QByteArrayView bytes)
{
    if (bytes.size() > anicursor::MaxFileBytes || !Inside(bytes, 0, 12) || !HasTag(bytes, 0, "RIFF") ||
        !HasTag(bytes, 8, "ACON"))
        return std::nullopt;
    const Size riffLength = U32(bytes, 4);
    if (riffLength < 4 || !Inside(bytes, 8, riffLength))
        return std::nullopt;

    std::vector<Chunk> chunks;
    // The RIFF length counts from byte 8 and so includes the 4-byte form type already checked; the
    // chunks begin after it. Bytes beyond that length are ignored.
    if (!SplitChunks(bytes.sliced(12, riffLength - 4), chunks, 1 << 16))
        return std::nullopt;

    std::optional<QByteArrayView> header, rates, sequence;
    std::vector<Chunk> icons;
    bool haveFrames = false;
    for (const Chunk& c : chunks) {
        std::optional<QByteArrayView>* slot = nullptr;
        if (c.id == QByteArrayView("anih"))
            slot = &header;
        else if (c.id == QByteArrayView("rate"))
            slot = &rates;
        else if (c.id == QByteArrayView("seq "))
            slot = &sequence;
        if (slot != nullptr) {
            if (*slot)
                return std::nullopt;  // two of a kind: which one would be meant?
            *slot = c.data;
        } else if (c.id == QByteArrayView("LIST") && HasTag(c.data, 0, "fram")) {
            if (haveFrames)
                return std::nullopt;
            haveFrames = true;
            std::vector<Chunk> inside;
            if (!SplitChunks(c.data.sliced(4), inside, Size(MaxFrames) + 1))
                return std::nullopt;
            for (const Chunk& f : inside)
                if (f.id == QByteArrayView("icon"))
                    icons.push_back(f);
        }
    }
    if (!header || header->size() < 36 || !haveFrames)
        return std::nullopt;

    const Size frameCount = U32(*header, 4);
    // Without a sequence the header's step count is not used: each frame is shown once, in file
    // order. With one, frames may repeat, as in 0, 1, 2, 1.
    const Size stepCount = sequence ? Size(U32(*header, 8)) : frameCount;
    const int preferredSide = int(std::min<std::uint32_t>(U32(*header, 12), std::uint32_t(MaxSide)));
    const std::uint32_t defaultJiffies = U32(*header, 28);
    const std::uint32_t flags = U32(*header, 32);
    // Without the icon flag the frames would be bare bitmaps, which no writer in use makes.
    if ((flags & 1) == 0)
        return std::nullopt;
    // More icons than the header announces are tolerated and the surplus is never decoded; fewer
    // are an error.
    if (frameCount < 1 || frameCount > MaxFrames || frameCount > Size(icons.size()))
        return std::nullopt;
    if (stepCount < 1 || stepCount > MaxSteps)
        return std::nullopt;
    if (sequence && sequence->size() < 4 * stepCount)
        return std::nullopt;
    if (rates && rates->size() < 4 * stepCount)
        return std::nullopt;

    AniCursorData result;
    result.steps.resize(std::size_t(stepCount));
    for (Size i = 0; i < stepCount; ++i) {
        const Size frame = sequence ? Size(U32(*sequence, 4 * i)) : i;
        if (frame >= frameCount)
            return std::nullopt;
        result.steps[std::size_t(i)].frame = int(frame);
        // A zero time is raised to one jiffy so that the timer cannot spin without a pause.
        result.steps[std::size_t(i)].jiffies = std::max<std::uint32_t>(1, rates ? U32(*rates, 4 * i) : defaultJiffies);
    }

    Size pixels = 0;
    result.frames.reserve(std::size_t(frameCount));
    for (Size i = 0; i < frameCount; ++i) {
        std::optional<AniFrame> frame = ParseIconFrame(icons[std::size_t(i)].data, preferredSide == 0 ? 32 : preferredSide);
        if (!frame)
            return std::nullopt;
        pixels += Size(frame->image.width()) * frame->image.height();
        // The sum runs over all frames, so many images that are each within MaxSide still cannot
        // exceed the total together.
        if (pixels > MaxTotalPixels)
            return std::nullopt;
        result.frames.push_back(std::move(*frame));
    }
    return result;
}

// Creates the pixmaps once, in the order of the frames, so a step's frame number indexes
// `cursors_` directly. No receiver can be connected during construction, so the first cursor has
// to be fetched with currentCursor().
AnimatedCursor::AnimatedCursor(AniCursorData data, QObject* parent)
    : QObject(parent), data_(std::move(data))
{
    cursors_.reserve(data_.frames.size());
    for (const AniFrame& f : data_.frames)
        cursors_.emplace_back(QPixmap::fromImage(f.image), f.hotSpot.x(), f.hotSpot.y());
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &AnimatedCursor::advance);
    show();
}

// Returns null if the file cannot be opened or parsed. The extra byte read below makes an
// oversized file exceed the limit, so the parser refuses it instead of seeing a cut-off copy.
std::unique_ptr<AnimatedCursor> AnimatedCursor::Load(const QString& path)
{
    // Only a regular file: a fifo or a device could block the start or never end.
    const QFileInfo info(path);
    if (!info.isFile())
        return nullptr;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // As many bytes as the file holds, never more than one beyond the limit (a buffer of the
    // limit's size, made at start-up, would leave the heap that much larger for good).
    const QByteArray bytes = file.read(std::min<qint64>(file.size(), anicursor::MaxFileBytes) + 1);
    std::optional<AniCursorData> data = ParseAniCursor(bytes);
    if (!data)
        return nullptr;
    return std::make_unique<AnimatedCursor>(std::move(*data));
}

// The reference points into `cursors_` and is valid only while this object lives.
const QCursor& AnimatedCursor::currentCursor() const
{
    return cursors_[std::size_t(data_.steps[std::size_t(step_)].frame)];
}

void AnimatedCursor::advance()
{
    step_ = (step_ + 1) % int(data_.steps.size());
    show();
}

// Announces the current step and arms the single-shot timer for that step's own duration; the
// timeout calls advance(), which comes back here. A cursor with one step never starts the timer.
void AnimatedCursor::show()
{
    emit frameShown(currentCursor());
    if (data_.steps.size() > 1) {
        // 1 jiffy = 1000/60 ms; an absurd time still fits the timer.
        const std::int64_t ms = std::min<std::int64_t>(INT_MAX, (std::int64_t(data_.steps[std::size_t(step_)].jiffies) * 1000 + 30) / 60);
        // Rounded to the nearest millisecond: 1 jiffy gives 1030 / 60 = 17, 10 jiffies give 10030
        // / 60 = 167.
        timer_.start(int(ms));
    }
}

namespace {
// Owned by the application object, so that the cursors go before the window system does.
QPointer<AnimatedCursor>& Slot1()
{
    // The guarded pointer turns null by itself when the application object deletes its child, so
    // later calls find no stale address.
    static QPointer<AnimatedCursor> cursor;
    return cursor;
}
}  // namespace

AnimatedCursor* CursorNumber1() { return Slot1().data(); }

// The old cursor goes first, so a failed load leaves the slot empty, and pointers obtained earlier
// from CursorNumber1() are invalid after any call.
bool LoadCursorNumber1(const QString& path)
{
    delete Slot1().data();
    std::unique_ptr<AnimatedCursor> cursor = AnimatedCursor::Load(path);
    if (cursor)
        cursor->setParent(QCoreApplication::instance());
    // Ownership has already passed to the application object; releasing prevents a second
    // deletion. After a failed load this stores null.
    Slot1() = cursor.release();
    return !Slot1().isNull();
}
