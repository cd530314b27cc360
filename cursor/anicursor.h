#pragma once

#include <QByteArrayView>
#include <QCursor>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The animated cursor format: a RIFF file of form type "ACON" with an "anih" header, optional
// "rate" (display time per step) and "seq " (frame per step) chunks, and a "LIST" "fram" whose
// "icon" chunks are icon or cursor files of one frame each. Times are in jiffies, 1/60 s.
//
// The file comes from outside: every size, count and offset is checked before it is used, and a
// file that is cut short, lies about a size or holds anything we cannot show gives no cursor at
// all (std::nullopt), never a part of one.

struct AniFrame {
    QImage image;    // Format_ARGB32, 1..256 px each way
    QPoint hotSpot;  // inside the image
};

struct AniStep {
    int frame = 0;              // index into AniCursorData::frames
    std::uint32_t jiffies = 1;  // at least 1: a step of no time would spin the timer
};

struct AniCursorData {
    std::vector<AniFrame> frames;
    std::vector<AniStep> steps;  // played in order, then from the start again
};

namespace anicursor {
// What a file may ask of us at most; beyond these it gives no cursor.
inline constexpr std::int64_t MaxFileBytes = 4 * 1024 * 1024;
inline constexpr int MaxSide = 256;
inline constexpr int MaxFrames = 1024;
inline constexpr std::int64_t MaxSteps = 65536;
inline constexpr std::int64_t MaxTotalPixels = 4 * 1024 * 1024;  // all frames together
}  // namespace anicursor

// The whole file: its frames and its steps, or nothing.
std::optional<AniCursorData> ParseAniCursor(QByteArrayView bytes);

// One icon (type 1, hot spot in the middle) or cursor (type 2, hot spot from the directory)
// file: the image of the directory entry whose width is nearest to preferredSide. Images are
// BITMAPINFOHEADER bitmaps of 1, 4, 8, 24 or 32 bits with their AND mask, or PNG. Pixels that
// the mask would invert on screen are shown transparent.
std::optional<AniFrame> ParseIconFrame(QByteArrayView bytes, int preferredSide = 32);

// Plays a parsed cursor: one QCursor per frame, a single-shot timer per step. Whoever shows it
// (a widget, see forms/widgetcursor.h) takes each frame from frameShown.
class AnimatedCursor : public QObject {
    Q_OBJECT

public:
    // data as ParseAniCursor gives it: at least one step, every step naming a frame.
    explicit AnimatedCursor(AniCursorData data, QObject* parent = nullptr);

    // The cursor in the file at path, or nullptr when there is none: a missing, unreadable,
    // oversized or broken file.
    static std::unique_ptr<AnimatedCursor> Load(const QString& path);

    const AniCursorData& data() const { return data_; }
    int currentStep() const { return step_; }
    const QCursor& currentCursor() const;

    // Moves to the next step at once (the timer does this when a step's time is up).
    void advance();

signals:
    // The cursor to show from now on, at every step.
    void frameShown(const QCursor& cursor);

private:
    void show();

    AniCursorData data_;
    std::vector<QCursor> cursors_;  // one per frame
    QTimer timer_;
    int step_ = 0;
};

// Cursor number 1 of the program: empty until a load succeeds.
AnimatedCursor* CursorNumber1();
// Loads the file into cursor number 1 and says whether there is a cursor now. A failed load
// leaves the slot empty and reports nothing.
bool LoadCursorNumber1(const QString& path);
