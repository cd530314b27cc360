// The animated cursor reader on arbitrary bytes: the sanitizers find what it does wrong.
// Seeded with resources/Skull.ani and its first frame alone (fuzz/inputs/anicursor).
#include "cursor/anicursor.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (std::optional<AniCursorData> cursor = ParseAniCursor(bytes)) {
        // Touch every pixel the reader produced, so that a wrong size shows.
        std::uint32_t sum = 0;
        for (const AniFrame& f : cursor->frames)
            for (int y = 0; y < f.image.height(); ++y)
                sum += f.image.constScanLine(y)[f.image.bytesPerLine() - 1];
        volatile std::uint32_t keep = sum;
        static_cast<void>(keep);
    }
    // The icon reader alone, for the inside of one frame.
    static_cast<void>(ParseIconFrame(bytes));
    return 0;
}
