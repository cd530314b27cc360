// The animated cursor reader against files written here byte by byte, the shipped skull, and
// cursor number 1 on a widget.
#include "cursor/anicursor.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QSignalSpy>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Builds animated cursors, icons and bitmaps in memory and checks what the reader makes of them.
// Data goes from a Picture through Dib or Png into IconFile and on into Ani::bytes, whose result
// is handed to ParseAniCursor; Expected works out from the same Picture which pixel must come
// back. The refusal cases mostly start from the valid file of ThreeFrames and change one thing, so
// a refusal can be put down to that change. The last two tests share the program-wide cursor
// behind CursorNumber1, and both leave it null.
void Put16(QByteArray& b, std::uint32_t v)
{
    b.append(char(v & 0xFF));
    // The shift binds tighter than the mask, so this is the second byte: 0x1234 is stored as 34
    // 12.
    b.append(char(v >> 8 & 0xFF));
}

void Put32(QByteArray& b, std::uint32_t v)
{
    // Low half first, which keeps all four bytes little-endian: 0x00010002 becomes 02 00 01 00.
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// Writes one RIFF chunk: a four-character tag, a 32-bit length and the data. Exactly four
// characters are read from the tag, so a shorter name needs its trailing space, as "seq " has.
QByteArray Chunk(const char* tag, const QByteArray& data)
{
    QByteArray b(tag, 4);
    Put32(b, std::uint32_t(data.size()));
    b += data;
    // RIFF chunks start at even offsets. The pad byte is not counted in the length: the data "x"
    // gets length 1 but takes two bytes.
    if (data.size() % 2 != 0)
        b.append('\0');
    return b;
}

// A picture given pixel by pixel; the bitmap writer below stores it in any depth.
struct Picture {
    int width = 0;
    int height = 0;
    // Called with y = 0 for the top row; Dib itself turns the rows round for the file.
    std::function<QRgb(int x, int y)> colour;    // alpha used by 32-bit bitmaps with alpha
    std::function<bool(int x, int y)> masked;    // AND mask bit: transparent
};

// The picture's palette for 1, 4 and 8 bits: every distinct colour in order of appearance.
std::vector<QRgb> PaletteOf(const Picture& p)
{
    // The position in this list is the index Dib writes for a pixel. Alpha is forced to 255 on
    // both sides of the search, so colours that differ only in alpha share an entry. Nothing
    // limits the length: the picture must have at most 2^bits colours, or an index would spill
    // into its neighbour's bits. Checkers has 12 (three reds, two greens, two blues), which fits 4
    // bits.
    std::vector<QRgb> palette;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (std::find(palette.begin(), palette.end(), p.colour(x, y) | 0xFF000000u) == palette.end())
                palette.push_back(p.colour(x, y) | 0xFF000000u);
    return palette;
}

// A BITMAPINFOHEADER bitmap with colour rows and AND mask, bottom-up, rows padded to 4 bytes.
QByteArray Dib(const Picture& p, int bits, bool withMask = true)
{
    const std::vector<QRgb> palette = bits <= 8 ? PaletteOf(p) : std::vector<QRgb>{};
    QByteArray b;
    Put32(b, 40);
    Put32(b, std::uint32_t(p.width));
    // In an icon the height field counts the colour rows and the mask rows together, so a picture
    // 4 high is stored as 8. It stays doubled when the mask is left out.
    Put32(b, std::uint32_t(2 * p.height));
    Put16(b, 1);
    Put16(b, std::uint32_t(bits));
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    // Number of palette entries that follow the header; 0 for 24 and 32 bits, which have no
    // palette.
    Put32(b, std::uint32_t(palette.size()));
    Put32(b, 0);
    for (QRgb c : palette) {
        b.append(char(qBlue(c)));
        b.append(char(qGreen(c)));
        b.append(char(qRed(c)));
        b.append('\0');
    }
    for (int y = p.height - 1; y >= 0; --y) {
        QByteArray row;
        std::uint32_t acc = 0;
        int filled = 0;
        for (int x = 0; x < p.width; ++x) {
            const QRgb c = p.colour(x, y);
            if (bits <= 8) {
                const auto index = std::uint32_t(std::find(palette.begin(), palette.end(), c | 0xFF000000u) - palette.begin());
                // Packs pixels from the high bits down, the leftmost pixel first: at 4 bits the
                // indices 3 and 10 make the byte 0x3A. The byte is written when exactly 8 bits are
                // filled, so the depth has to divide 8.
                acc = acc << bits | index;
                filled += bits;
                if (filled == 8) {
                    row.append(char(acc));
                    acc = 0;
                    filled = 0;
                }
            } else {
                row.append(char(qBlue(c)));
                row.append(char(qGreen(c)));
                row.append(char(qRed(c)));
                if (bits == 32)
                    row.append(char(qAlpha(c)));
            }
        }
        // A width that ends inside a byte leaves its last pixels in the low bits, and they have to
        // move to the top. With 33 pixels at 1 bit one bit is left over and shifts by 7; with 13
        // pixels at 4 bits four are left and shift by 4.
        if (filled > 0)
            row.append(char(acc << (8 - filled)));
        // 13 pixels at 4 bits take 7 bytes and are padded to 8; at 24 bits they take 39 and are
        // padded to 40.
        while (row.size() % 4 != 0)
            row.append('\0');
        b += row;
    }
    if (withMask) {
        for (int y = p.height - 1; y >= 0; --y) {
            // One bit per pixel, rounded up to whole 32-bit words: 4 pixels take 4 bytes, 33 take
            // 8. The row starts as zeros, which means opaque, and only masked pixels set their
            // bit.
            QByteArray row((p.width + 31) / 32 * 4, '\0');
            for (int x = 0; x < p.width; ++x)
                if (p.masked(x, y))
                    row[x / 8] = char(row[x / 8] | 0x80 >> (x % 8));
            b += row;
        }
    }
    return b;
}

QByteArray Png(const Picture& p)
{
    // Not premultiplied, so a pixel keeps its exact colour however low its alpha is.
    QImage image(p.width, p.height, QImage::Format_ARGB32);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            image.setPixel(x, y, p.colour(x, y));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// One directory entry and the image it points to. The side is written as both width and height,
// even when the image is not square. The hot spot fields mean that only in a cursor; in an icon
// the same four bytes hold the planes and the bits per pixel.
struct Entry {
    int side = 32;
    int hotX = 0;
    int hotY = 0;
    QByteArray image;
};

// An icon (type 1) or cursor (type 2) file with its directory.
QByteArray IconFile(int type, const std::vector<Entry>& entries)
{
    QByteArray b;
    Put16(b, 0);
    Put16(b, std::uint32_t(type));
    Put16(b, std::uint32_t(entries.size()));
    // The first image starts after the 6-byte header and 16 bytes for each entry, so at 54 with
    // three entries. The later ones follow without gaps, in the order of the directory.
    std::uint32_t offset = 6 + 16 * std::uint32_t(entries.size());
    for (const Entry& e : entries) {
        // The field is a single byte, and a side of 256 is stored as 0.
        b.append(char(e.side % 256));
        b.append(char(e.side % 256));
        b.append('\0');
        b.append('\0');
        Put16(b, std::uint32_t(e.hotX));
        Put16(b, std::uint32_t(e.hotY));
        Put32(b, std::uint32_t(e.image.size()));
        Put32(b, offset);
        offset += std::uint32_t(e.image.size());
    }
    for (const Entry& e : entries)
        b += e.image;
    return b;
}

Picture Checkers(int width, int height)
{
    return {width, height,
            [](int x, int y) { return qRgb(40 * (x % 3), 200 - 50 * (y % 2), (x + y) % 2 == 0 ? 255 : 0); },
            [](int x, int y) { return (x + 2 * y) % 5 == 0; }};
}

// Two colours, for 1-bit bitmaps.
Picture Bilevel(int width, int height)
{
    return {width, height, [](int x, int y) { return (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0); },
            [](int x, int) { return x == 0; }};
}

// A one-entry cursor of 32 bits whose pixels all have alpha 255. With side 4 its bitmap is 120
// bytes: 40 of header, 64 of colours and 16 of mask.
QByteArray SmallCursor(int hotX, int hotY, int side = 4)
{
    return IconFile(2, {{side, hotX, hotY, Dib(Checkers(side, side), 32, true)}});
}

// The parts of an animated cursor file, each open to change by a test.
struct Ani {
    std::vector<QByteArray> icons;
    // Kept apart from icons.size(), and steps apart from the tables, so that a test can make the
    // header disagree with the contents.
    std::uint32_t frames = 0;
    std::uint32_t steps = 0;
    std::uint32_t defaultRate = 7;
    // Bit 0 says the frames are icons or cursors, bit 1 that there is a sequence. bytes() does not
    // derive them from the other fields.
    std::uint32_t flags = 1;
    // Cuts the header short without touching its first field, which still says 36.
    int headerLength = 36;
    std::optional<std::vector<std::uint32_t>> rates;
    std::optional<std::vector<std::uint32_t>> sequence;
    QByteArray extra;  // more top-level chunks after the frames

    QByteArray header() const
    {
        QByteArray h;
        // Nine 32-bit fields, 36 bytes in all. The four zeros are width, height, bit count and
        // planes, which matter only for frames that are bare bitmaps.
        for (std::uint32_t v : {36u, frames, steps, 0u, 0u, 0u, 0u, defaultRate, flags})
            Put32(h, v);
        return h.left(headerLength);
    }

    QByteArray bytes() const
    {
        QByteArray body("ACON");
        body += Chunk("anih", header());
        auto table = [](const std::vector<std::uint32_t>& values) {
            QByteArray t;
            for (std::uint32_t v : values)
                Put32(t, v);
            return t;
        };
        // An unset table leaves its chunk out altogether, which is different from an empty table:
        // that would write a chunk of length 0.
        if (rates)
            body += Chunk("rate", table(*rates));
        if (sequence)
            body += Chunk("seq ", table(*sequence));
        QByteArray list("fram");
        for (const QByteArray& icon : icons)
            list += Chunk("icon", icon);
        body += Chunk("LIST", list);
        body += extra;
        QByteArray file("RIFF");
        // The length covers the form type "ACON" and all chunks but not the 8 bytes of tag and
        // length, so it is the file size minus 8.
        Put32(file, std::uint32_t(body.size()));
        return file + body;
    }
};

// Three frames with their own hot spots, played 2 0 1 0 at their own rates.
Ani ThreeFrames()
{
    Ani a;
    // Different hot spots let a test tell which frame it was given, as the pictures themselves are
    // the same.
    a.icons = {SmallCursor(0, 0), SmallCursor(1, 2), SmallCursor(3, 3)};
    a.frames = 3;
    // More steps than frames, with frame 0 played twice, so that a mix-up of the two counts shows.
    a.steps = 4;
    a.flags = 3;
    a.rates = std::vector<std::uint32_t>{4, 8, 12, 16};
    a.sequence = std::vector<std::uint32_t>{2, 0, 1, 0};
    return a;
}

QRgb Expected(const Picture& p, int x, int y, bool alpha)
{
    // A fully transparent pixel must come back as plain 0, with the colour stored under it
    // dropped. In withAlpha the pixel (5,1) has alpha (5 * 37 + 71) % 256 = 0 and the colour 100,
    // 50, 90; the frame must hold 0 there.
    if (alpha)
        return qAlpha(p.colour(x, y)) == 0 ? 0 : p.colour(x, y);
    // Without alpha the mask alone decides: a masked pixel is 0, and any other is opaque whatever
    // its fourth byte says.
    return p.masked(x, y) ? 0 : p.colour(x, y) | 0xFF000000u;
}

TEST(AniCursor, FramesOfEveryDepthShowTheirPixels)
{
    // Widths that end inside a byte and inside a 4-byte row; 256 colours need the whole palette.
    const Picture odd = Checkers(13, 5);
    // The mask covers every pixel, so a reader that applied it despite the alpha would give an
    // empty picture.
    const Picture withAlpha{9, 4, [](int x, int y) { return qRgba(x * 20, y * 50, 90, (x * 37 + y * 71) % 256); },
                            [](int, int) { return true; }};
    const Picture manyColours{16, 16, [](int x, int y) { return qRgb(x * 16, y * 16, (x * y) % 256); },
                              [](int x, int) { return x == 15; }};
    struct Case {
        const char* name;
        Picture picture;
        QByteArray image;
        bool alpha;
    };
    const Picture bilevel = Bilevel(2, 3);
    // Every alpha byte is 0, which must send the reader to the mask instead of giving a picture
    // that is wholly transparent. The colour function holds a reference to `odd`, which therefore
    // has to outlive the cases.
    const Picture noAlpha{odd.width, odd.height, [&](int x, int y) { return odd.colour(x, y) & 0x00FFFFFFu; }, odd.masked};
    const Case cases[] = {
        {"1 bit", bilevel, Dib(bilevel, 1), false},
        {"1 bit, 33 wide", Bilevel(33, 3), Dib(Bilevel(33, 3), 1), false},
        {"4 bits", odd, Dib(odd, 4), false},
        {"8 bits, 256 colours", manyColours, Dib(manyColours, 8), false},
        {"24 bits", odd, Dib(odd, 24), false},
        {"32 bits, no alpha: the mask", noAlpha, Dib(noAlpha, 32), false},
        {"32 bits with alpha: the mask is ignored", withAlpha, Dib(withAlpha, 32), true},
        {"32 bits with alpha, no mask", withAlpha, Dib(withAlpha, 32, false), true},
        {"PNG", withAlpha, Png(withAlpha), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The directory gets the width for both sides, so it says 13 × 13 for the picture of 13 ×
        // 5. The size checked below must come from the image itself.
        const std::optional<AniFrame> frame = ParseIconFrame(IconFile(2, {{c.picture.width, 1, 2, c.image}}));
        ASSERT_TRUE(frame);
        ASSERT_EQ(frame->image.size(), QSize(c.picture.width, c.picture.height));
        EXPECT_EQ(frame->hotSpot, QPoint(1, 2));
        // Counts wrong pixels so that only the first three of each case are reported.
        int wrong = 0;
        for (int y = 0; y < c.picture.height; ++y)
            for (int x = 0; x < c.picture.width; ++x)
                if (frame->image.pixel(x, y) != Expected(c.picture, x, y, c.alpha) && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << frame->image.pixel(x, y)
                                  << " instead of " << Expected(c.picture, x, y, c.alpha);
    }
}

TEST(AniCursor, IconsHaveTheirHotSpotInTheMiddleAndTheNearestSizeIsTaken)
{
    // The hot spot fields hold 0 and 32 here, which must not be taken as a hot spot. The last
    // image is 8 × 6 although its entry says 8 × 8, so its middle is (4, 3) and not (4, 4).
    const QByteArray icon = IconFile(1, {{16, 0, 32, Dib(Checkers(16, 16), 8)}, {32, 0, 32, Dib(Checkers(32, 32), 8)},
                                         {8, 0, 32, Dib(Checkers(8, 6), 8)}});
    struct Case {
        int preferred;
        int width;
    };
    // 48 lies nearest to 32, and 1 nearest to 8. 24 is 8 away from both 16 and 32; the tie has to
    // go to 16, which is the smaller and also the earlier entry.
    for (const Case c : {Case{32, 32}, Case{16, 16}, Case{48, 32}, Case{24, 16}, Case{1, 8}}) {
        SCOPED_TRACE(c.preferred);
        const std::optional<AniFrame> frame = ParseIconFrame(icon, c.preferred);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->image.width(), c.width);
        EXPECT_EQ(frame->hotSpot, QPoint(frame->image.width() / 2, frame->image.height() / 2));
    }
}

TEST(AniCursor, StepsFollowTheSequenceAndRates)
{
    struct Case {
        const char* name;
        std::function<void(Ani&)> change;
        std::vector<int> frames;
        std::vector<std::uint32_t> jiffies;
    };
    // The cases without a sequence leave the flags at 3, so it is the absent chunk that gives the
    // plain order. They also keep four rates for three steps, and the fourth goes unused.
    const Case cases[] = {
        {"sequence and rates", [](Ani&) {}, {2, 0, 1, 0}, {4, 8, 12, 16}},
        {"no rates: the header's rate", [](Ani& a) { a.rates.reset(); }, {2, 0, 1, 0}, {7, 7, 7, 7}},
        {"no sequence: the frames in order", [](Ani& a) { a.sequence.reset(); a.steps = 3; }, {0, 1, 2}, {4, 8, 12}},
        {"a rate of 0 counts as one jiffy", [](Ani& a) { a.rates = std::vector<std::uint32_t>{0, 8, 0, 1}; },
         {2, 0, 1, 0}, {1, 8, 1, 1}},
        {"more icons than frames: the first ones",
         [](Ani& a) { a.icons.push_back(QByteArray("not an icon")); a.sequence.reset(); a.steps = 3; }, {0, 1, 2}, {4, 8, 12}},
        {"other chunks are passed over",
         [](Ani& a) { a.extra = Chunk("LIST", QByteArray("INFO") + Chunk("INAM", "odd")) + Chunk("junk", "x"); },
         {2, 0, 1, 0}, {4, 8, 12, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ani a = ThreeFrames();
        c.change(a);
        const std::optional<AniCursorData> data = ParseAniCursor(a.bytes());
        ASSERT_TRUE(data);
        // Still three when a fourth icon is added: that one is not an image, so the file loads
        // only if the reader stops at the header's count.
        ASSERT_EQ(data->frames.size(), 3u);
        const QPoint hotSpots[] = {{0, 0}, {1, 2}, {3, 3}};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(data->frames[std::size_t(i)].hotSpot, hotSpots[i]);
        std::vector<int> frames;
        std::vector<std::uint32_t> jiffies;
        for (const AniStep& s : data->steps) {
            frames.push_back(s.frame);
            jiffies.push_back(s.jiffies);
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(jiffies, c.jiffies);
    }
}

TEST(AniCursor, EveryFileCutShortGivesNoCursor)
{
    const QByteArray whole = ThreeFrames().bytes();
    // The uncut file has to load first; otherwise the refusals below would prove nothing.
    ASSERT_TRUE(ParseAniCursor(whole));
    for (qsizetype length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(ParseAniCursor(whole.left(length))) << "cut at " << length << " of " << whole.size();
}

// Writes v at offset `at` of the file.
QByteArray Patched(QByteArray file, qsizetype at, std::uint32_t v)
{
    QByteArray b;
    Put32(b, v);
    // Replaces four bytes by four, so the file keeps its length and every other offset stays
    // right. `file` is a copy, and the caller's array does not change.
    file.replace(at, 4, b);
    return file;
}

QByteArray With(const std::function<void(Ani&)>& change)
{
    Ani a = ThreeFrames();
    change(a);
    return a.bytes();
}

// The image goes into the middle frame, between two good ones: a single bad frame must make the
// whole cursor fail.
QByteArray FrameImage(const QByteArray& image) { return With([&](Ani& a) { a.icons[1] = IconFile(2, {{4, 0, 0, image}}); }); }

// A bitmap of the small cursor with one header field changed.
QByteArray DibWith(qsizetype at, std::uint32_t v) { return Patched(Dib(Checkers(4, 4), 32), at, v); }

TEST(AniCursor, BrokenFilesGiveNoCursor)
{
    const QByteArray good = ThreeFrames().bytes();
    // Finds the tag; the chunk's length stands 4 bytes after it. For "icon" the first match is
    // frame 0.
    const qsizetype anih = good.indexOf("anih");
    const qsizetype firstIcon = good.indexOf("icon");
    const QByteArray hugePng = [] {
        QByteArray png = Png(Checkers(4, 4));
        // A PNG's width stands at 16 and its height at 20, after the 8-byte signature and the
        // length and type of the first chunk. Put32 writes 0x100 as 00 01 00 00, which reads as
        // 65536 in big-endian order.
        return Patched(Patched(png, 16, 0x00000100u), 20, 0x00000100u);  // IHDR 65536 × 65536 (big-endian)
    }();
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Offsets into a frame: 6 + 8 is the image size in the first directory entry and 6 + 12 its
    // position. Offsets into a bitmap: 0 header length, 4 width, 8 height, 14 depth, 16
    // compression, 32 palette entries. Writing 16 at 14 also covers the low half of the
    // compression, which stays 0. Chopping 16 + 1 bytes takes the whole mask and one byte of
    // colour, so the missing mask alone is not what is tested.
    const Case cases[] = {
        {"empty", {}},
        {"not RIFF", QByteArray("RIFX") + good.mid(4)},
        {"not ACON", good.left(8) + "AVI " + good.mid(12)},
        {"RIFF size past the end", Patched(good, 4, std::uint32_t(good.size()))},
        {"RIFF size below its form type", Patched(good, 4, 3)},
        {"anih size past the end", Patched(good, anih + 4, 0xFFFFFFF0u)},
        {"icon size past the end", Patched(good, firstIcon + 4, 0x7FFFFFFFu)},
        {"no anih", QByteArray(good).replace(anih, 4, "anix")},
        {"anih too short", With([](Ani& a) { a.headerLength = 35; })},
        {"two anih", With([](Ani& a) { a.extra = Chunk("anih", a.header()); })},
        {"no frame list", QByteArray(good).replace(good.indexOf("fram"), 4, "INFO")},
        {"zero frames", With([](Ani& a) { a.frames = 0; })},
        {"header counts more frames than there are", With([](Ani& a) { a.frames = 4; })},
        {"a lying frame count", With([](Ani& a) { a.frames = 0xFFFFFFFFu; })},
        {"zero steps", With([](Ani& a) { a.steps = 0; })},
        {"a lying step count", With([](Ani& a) { a.steps = 0xFFFFFFFFu; })},
        {"sequence shorter than the steps", With([](Ani& a) { a.sequence->pop_back(); })},
        {"rates shorter than the steps", With([](Ani& a) { a.rates->pop_back(); })},
        {"sequence index out of range", With([](Ani& a) { (*a.sequence)[3] = 3; })},
        {"sequence index far out of range", With([](Ani& a) { (*a.sequence)[0] = 0xFFFFFFFFu; })},
        {"frames are bare bitmaps", With([](Ani& a) { a.flags = 2; })},
        {"a frame that is no image", With([](Ani& a) { a.icons[1] = "no image at all"; })},
        {"a frame with no entries", With([](Ani& a) { a.icons[1] = IconFile(2, {}); })},
        {"a frame of type 3", With([](Ani& a) { a.icons[1] = IconFile(3, {{4, 0, 0, Dib(Checkers(4, 4), 32)}}); })},
        {"a frame's image past its end", With([](Ani& a) { a.icons[1] = Patched(SmallCursor(0, 0), 6 + 12, 0xFFFFFFF0u); })},
        {"a frame's image longer than the frame", With([](Ani& a) { a.icons[1] = Patched(SmallCursor(0, 0), 6 + 8, 0x10000u); })},
        {"a bitmap cut short in its colours", FrameImage(Dib(Checkers(4, 4), 32).chopped(16 + 1))},
        {"a bitmap of 16 bits", FrameImage(DibWith(14, 16))},
        {"a compressed bitmap", FrameImage(DibWith(16, 1))},
        {"a bitmap 100000 wide", FrameImage(DibWith(4, 100000))},
        {"a bitmap of negative height", FrameImage(DibWith(8, 0xFFFFFFF8u))},
        {"a bitmap header longer than the image", FrameImage(DibWith(0, 0x10000u))},
        {"a palette longer than the depth allows", FrameImage(Patched(Dib(Bilevel(4, 4), 1), 32, 3))},
        {"a paletted bitmap without its mask", FrameImage(Dib(Checkers(4, 4), 8, false))},
        {"a PNG that claims 65536 × 65536", FrameImage(hugePng)},
        {"a PNG cut short", FrameImage(Png(Checkers(4, 4)).left(40))},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(ParseAniCursor(c.bytes)) << c.name;
}

TEST(AniCursor, TheShippedSkullLoads)
{
    // The build puts it beside the program's folder, where the program looks for it.
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/../Skull.ani");
    const std::unique_ptr<AnimatedCursor> skull = AnimatedCursor::Load(path);
    ASSERT_TRUE(skull) << path.toStdString();
    const AniCursorData& d = skull->data();
    ASSERT_EQ(d.frames.size(), 4u);
    for (const AniFrame& f : d.frames) {
        EXPECT_EQ(f.image.size(), QSize(32, 32));
        // Not the middle of the picture, so the hot spot must have come from the file.
        EXPECT_EQ(f.hotSpot, QPoint(16, 12));
        EXPECT_EQ(qAlpha(f.image.pixel(0, 0)), 0) << "the corners are clear";
        EXPECT_EQ(qAlpha(f.image.pixel(16, 8)), 255) << "the forehead is solid";
    }
    for (std::size_t i = 1; i < d.frames.size(); ++i)
        EXPECT_NE(d.frames[i].image, d.frames[i - 1].image) << "frame " << i << " moves";
    std::vector<int> order;
    std::vector<std::uint32_t> rates;
    for (const AniStep& s : d.steps) {
        order.push_back(s.frame);
        rates.push_back(s.jiffies);
    }
    // Runs up to the last frame and back, and stops at 1 because the next round begins with 0.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 2, 1}));
    // 60 jiffies in all, at 1/60 of a second each: one round takes a second.
    EXPECT_EQ(rates, (std::vector<std::uint32_t>{30, 5, 5, 10, 5, 5}));
}

TEST(AniCursor, LoadGivesNoCursorForWhatIsNoCursorFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Returns the full path, ready for Load; the file is closed when `f` goes out of scope. It
    // checks with EXPECT because ASSERT can only be used in a function that returns nothing.
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    const QByteArray good = ThreeFrames().bytes();
    ASSERT_TRUE(AnimatedCursor::Load(write(QStringLiteral("good.ani"), good)));
    QByteArray padded = good;
    // Exactly one byte over the limit. The same contents loaded above without the padding, so only
    // the size can be the reason for the refusal.
    padded.append(anicursor::MaxFileBytes + 1 - good.size(), '\0');  // valid, but too big to read
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.ani")));
    const QString paths[] = {
        dir.filePath(QStringLiteral("missing.ani")),
        dir.filePath(QStringLiteral("folder.ani")),
        write(QStringLiteral("empty.ani"), {}),
        write(QStringLiteral("huge.ani"), padded),
    };
    for (const QString& p : paths)
        EXPECT_FALSE(AnimatedCursor::Load(p)) << p.toStdString();
}

TEST(AniCursor, CursorNumber1IsEmptyWithoutAFile)
{
    QTemporaryDir dir;
    EXPECT_FALSE(LoadCursorNumber1(dir.filePath(QStringLiteral("Skull.ani"))));
    EXPECT_EQ(CursorNumber1(), nullptr);
}

TEST(AniCursor, CursorNumber1ShowsEveryFrameInTurn)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("Skull.ani")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ThreeFrames().bytes());
    // Must come before loading, as the bytes may still sit in the buffer of `f`.
    f.close();
    ASSERT_TRUE(LoadCursorNumber1(f.fileName()));
    AnimatedCursor* cursor = CursorNumber1();
    ASSERT_NE(cursor, nullptr);

    QSignalSpy shown(cursor, &AnimatedCursor::frameShown);
    // Five rounds over four steps, so the playback passes from the last step back to the first
    // whichever step it starts on.
    for (int n = 0; n < 5; ++n) {
        const AniStep& step = cursor->data().steps[std::size_t(cursor->currentStep())];
        const AniFrame& frame = cursor->data().frames[std::size_t(step.frame)];
        SCOPED_TRACE(n);
        EXPECT_EQ(cursor->currentCursor().shape(), Qt::BitmapCursor);
        EXPECT_EQ(cursor->currentCursor().hotSpot(), frame.hotSpot);
        // QImage compares formats as well as pixels, and a pixmap may give its image back in
        // another format; hence the conversion.
        EXPECT_EQ(cursor->currentCursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32), frame.image);
        const int before = cursor->currentStep();
        // Called directly instead of waiting for the frame's time to pass. No event loop runs in
        // these rounds, and each call must send exactly one frameShown.
        cursor->advance();
        EXPECT_EQ(cursor->currentStep(), (before + 1) % int(cursor->data().steps.size()));
        ASSERT_EQ(shown.count(), n + 1);
        EXPECT_EQ(shown.last().at(0).value<QCursor>().hotSpot(), cursor->currentCursor().hotSpot());
    }
    // A failed load also takes away the cursor loaded before. From here on `cursor` must not be
    // used.
    EXPECT_FALSE(LoadCursorNumber1(dir.filePath(QStringLiteral("missing.ani"))));
    EXPECT_EQ(CursorNumber1(), nullptr);
}

}  // namespace
