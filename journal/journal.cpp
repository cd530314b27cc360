#include "journal/journal.h"

#include "core/numbertext.h"
#include "journal/document.h"
#include "journal/layout.h"

#include <QtEndian>
#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <utility>

#include <zlib.h>

namespace journal {

namespace {

// The packing's streams, one of each per thread, reset for every entry: a stream made anew costs
// its set-up (about 270 KB allocated and cleared by qCompress), more than packing a whole entry
// of small numbers. Raw deflate (no header or checksum: the bytes never leave memory), its hash
// table a quarter of zlib's default, which entries of a few KiB do not miss.
class Packer {
public:
    Packer()
    {
        deflateInit2(&deflate_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 6, Z_DEFAULT_STRATEGY);
        inflateInit2(&inflate_, -MAX_WBITS);
    }
    ~Packer()
    {
        deflateEnd(&deflate_);
        inflateEnd(&inflate_);
    }
    Packer(const Packer&) = delete;
    Packer& operator=(const Packer&) = delete;

    // The bytes' length (4 bytes, little-endian), then the bytes deflated.
    QByteArray pack(const QByteArray& bytes)
    {
        deflateReset(&deflate_);
        const auto length = static_cast<uLong>(bytes.size());
        QByteArray packed(4 + static_cast<qsizetype>(deflateBound(&deflate_, length)), Qt::Uninitialized);
        for (int i = 0; i < 4; ++i)
            packed[i] = static_cast<char>((length >> (8 * i)) & 0xFF);
        deflate_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
        deflate_.avail_in = static_cast<uInt>(length);
        deflate_.next_out = reinterpret_cast<Bytef*>(packed.data() + 4);
        deflate_.avail_out = static_cast<uInt>(packed.size() - 4);
        deflate(&deflate_, Z_FINISH);  // the bound leaves room for all of it
        packed.truncate(packed.size() - static_cast<qsizetype>(deflate_.avail_out));
        packed.squeeze();
        return packed;
    }

    QByteArray unpack(const QByteArray& packed)
    {
        if (packed.size() < 4)
            return {};
        uLong length = 0;
        for (int i = 0; i < 4; ++i)
            length |= static_cast<uLong>(static_cast<unsigned char>(packed[i])) << (8 * i);
        QByteArray bytes(static_cast<qsizetype>(length), Qt::Uninitialized);
        inflateReset(&inflate_);
        inflate_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData() + 4));
        inflate_.avail_in = static_cast<uInt>(packed.size() - 4);
        inflate_.next_out = reinterpret_cast<Bytef*>(bytes.data());
        inflate_.avail_out = static_cast<uInt>(length);
        inflate(&inflate_, Z_FINISH);
        bytes.truncate(bytes.size() - static_cast<qsizetype>(inflate_.avail_out));
        return bytes;
    }

private:
    z_stream deflate_{};
    z_stream inflate_{};
};

Packer& ThreadPacker()
{
    thread_local Packer packer;
    return packer;
}

// The three texts in one piece: UTF-8, the first two each after its length in bytes (a cell's
// text may hold any character, NUL too, so no character can part them), compressed (a matrix's
// digits repeat).
constexpr qsizetype LengthBytes = sizeof(quint64);

void AppendSized(QByteArray& joined, const QByteArray& part)
{
    const quint64 length = qToLittleEndian(static_cast<quint64>(part.size()));
    joined.append(reinterpret_cast<const char*>(&length), LengthBytes);
    joined.append(part);
}

// The text at `at`, after its length, and `at` moved past it.
QString TakeSized(const QByteArray& joined, qsizetype& at)
{
    quint64 length = 0;
    std::memcpy(&length, joined.constData() + at, LengthBytes);
    at += LengthBytes;
    const auto size = static_cast<qsizetype>(qFromLittleEndian(length));
    const QString text = QString::fromUtf8(joined.constData() + at, size);
    at += size;
    return text;
}

QByteArray Packed(const Entry& entry)
{
    QByteArray joined;
    AppendSized(joined, entry.screen.toUtf8());
    AppendSized(joined, entry.plain.toUtf8());
    joined.append(entry.latex.toUtf8());
    return ThreadPacker().pack(joined);
}

void Unpack(const QByteArray& packed, Entry& entry)
{
    const QByteArray joined = ThreadPacker().unpack(packed);
    qsizetype at = 0;
    entry.screen = TakeSized(joined, at);
    entry.plain = TakeSized(joined, at);
    entry.latex = QString::fromUtf8(joined.constData() + at, joined.size() - at);
}

QString PlainClosing(const Rational& det) { return layout::DetLine(det, Style::Plain) + QLatin1Char('\n'); }

// Whether every visible text that changed still stands for the exact value it stood for (a
// rewrite of the cells in another form); a text that stands for no value counts as a change.
bool VisibleValuesKept(const SheetTexts& before, const SheetTexts& after, const Values& in, const Values& out)
{
    if (Rows(before) != Rows(after) || Columns(before) != Columns(after))
        return false;
    for (int r = 1; r <= Rows(after); ++r)
        for (int c = 1; c <= Columns(after); ++c)
            if (before.cell(c, r) != after.cell(c, r) && (!in.cell(c, r) || in.cell(c, r) != out.cell(c, r)))
                return false;
    return true;
}

}  // namespace

Journal::Journal() = default;

const std::shared_ptr<const State>& Journal::current() const
{
    if (state_ == nullptr)
        state_ = std::make_shared<State>();
    return state_;
}

std::size_t Journal::Bytes(const Kept& kept)
{
    constexpr std::size_t ArrayHeader = 16;  // Qt's header beside the bytes
    std::size_t bytes = sizeof(Kept) + ArrayHeader + static_cast<std::size_t>(kept.packed.capacity()) +
                        sizeof(std::uint64_t);  // and its serial in inFile_
    if (kept.detA)
        bytes += DigitBytes(*kept.detA);
    return bytes;
}

Entry Journal::entry(std::size_t i) const
{
    const Kept& kept = entries_.at(i - first_);
    Entry entry;
    entry.serial = kept.serial;
    entry.section = kept.section;
    entry.opensSection = kept.opensSection;
    entry.detA = kept.detA;
    entry.byStudent = kept.byStudent;
    entry.summarized = kept.summarized;
    Unpack(kept.packed, entry);
    return entry;
}

void Journal::keepFile(const QString& folder) { file_ = std::make_unique<JournalFile>(folder); }

void Journal::setBudget(std::size_t bytes)
{
    budget_ = bytes;
    keepWithinBudget();
}

void Journal::keepWithinBudget()
{
    // Whole sections go, the oldest first, never the last one begun.
    while (bytes_ > budget_) {
        std::size_t next = 1;
        while (next < entries_.size() && !entries_[next].opensSection)
            ++next;
        if (next >= entries_.size() || first_ + next > current()->entries)
            return;
        bool written = true;  // every entry of the section is in the file
        for (std::size_t i = 0; i < next; ++i) {
            sectionsOut_ += entries_.front().opensSection || (i == 0 && first_ == 0) ? 1 : 0;
            written = written && first_ < inFile_.size() && inFile_[first_] == entries_.front().serial;
            bytes_ -= Bytes(entries_.front());
            entries_.pop_front();
            ++first_;
        }
        sectionsLost_ += written ? 0 : 1;
    }
}

// The file follows the entries in force: what it holds beyond the first entry that differs goes,
// the rest is written anew.
void Journal::writeFile()
{
    if (file_ == nullptr)
        return;
    const std::size_t count = size();
    std::size_t keep = std::min(count, inFile_.size());
    for (std::size_t i = std::max(keep, first_); i-- > first_;)
        if (inFile_[i] != entries_[i - first_].serial)
            keep = i;
    keep = std::max(keep, std::min(first_, inFile_.size()));
    std::vector<QByteArray> chunks;
    // Entries that left memory while the file could not be written are gone: their places in it
    // stay empty.
    for (std::size_t i = keep; i < std::min(first_, count); ++i)
        chunks.emplace_back();
    for (std::size_t i = std::max(keep, first_); i < count; ++i) {
        const Entry e = entry(i);
        QString chunk;
        if (i > first_ && e.opensSection) {
            chunk += practiceLine(entries_[i - 1 - first_].section);
            if (entries_[i - 1 - first_].closes)
                chunk += PlainClosing(*entries_[i - 1 - first_].detA);
        }
        if (i > 0)
            chunk += QLatin1Char('\n');
        chunks.push_back((chunk + e.plain).toUtf8());
    }
    const Kept* last = count > first_ ? &entries_[count - 1 - first_] : nullptr;
    const QByteArray tail = last == nullptr ? QByteArray()
                                            : (practiceLine(last->section) + (last->closes ? PlainClosing(*last->detA) : QString())).toUtf8();
    inFile_.resize(keep);
    file_->write(keep, chunks, tail);
    // The entries written whole, all of them or those before a write failed (the next step
    // writes the rest).
    for (std::size_t i = keep; i < std::min(count, file_->chunks()); ++i)
        inFile_.push_back(i >= first_ ? entries_[i - first_].serial : 0);
}

void Journal::restore(std::shared_ptr<const State> state)
{
    if (state == nullptr || state == state_)
        return;
    state_ = std::move(state);
    writeFile();
    emit changed();
}

void Journal::nameNextSection(const QString& name)
{
    auto next = std::make_shared<State>(*current());
    next->ledger.sectionName = name;
    state_ = std::move(next);
    namedInStep_ = true;
}

std::optional<Rational> Journal::cellValue(int column, int row, const QString& text) const
{
    if (column < 1 || column > LastGridLine || row < 1 || row > LastGridLine)
        return std::nullopt;
    return Resolve(text, current()->shadows->cell(column, row));
}

std::optional<Rational> Journal::factorValue(int index, const QString& text) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= FactorCount)
        return std::nullopt;
    return Resolve(text, current()->shadows->factor(static_cast<std::size_t>(index)));
}

void Journal::observe(const SheetTexts& before, const SheetTexts& after, bool completed, StepReport* report)
{
    static const OperationParameters Other;
    const OperationParameters& used = report != nullptr ? report->parameters() : Other;
    const Operation operation = used.operation;
    // Compute and Pick are followed even when no text changed: a second Compute on a matrix
    // that differs in less than the answer's rounding leaves the answer as it was, yet what it
    // computed is what the next Put back writes; a Pick may write the very texts a field held,
    // and they then stand for the exact quotients. (A Pick that its pivot stopped did nothing
    // and names no operation.)
    const bool named = std::exchange(namedInStep_, false);
    const bool followedUnchanged = operation == Operation::Compute || operation == Operation::Pick;
    if (before == after && !followedUnchanged)
        return;
    const std::uint64_t serial = ++serials_;
    const State& old = *current();
    auto next = std::make_shared<State>(old);
    const Values in(before, *old.shadows);
    const ShadowsAfterStep shadows =
        ShadowsAfter(old.shadows, before, after, report != nullptr ? report->takeWrites() : Writes(), completed);
    next->shadows = shadows.shadows;
    if (operation == Operation::Compute)
        next->computed = ComputedAfter(old.computed, used.rows, used.columns, before, after, in,
                                       report != nullptr ? report->takeResults() : StepReport::Results(), completed);
    const bool textsChanged = VisibleTextsDiffer(before, after);
    const Values out(after, *next->shadows);
    // A step of no operation that changes the visible matrix ends the section; it makes an entry
    // only where the section ends without its det A, to say why. The next section is nameless
    // unless this step named it.
    const bool matrixChanged = operation == Operation::Other && textsChanged && !VisibleValuesKept(before, after, in, out);
    if (matrixChanged && !named)
        next->ledger.sectionName.clear();
    const bool endsSection = matrixChanged && !old.ledger.sectionPending;
    if (operation == Operation::Other && !endsSection) {
        if (matrixChanged)
            next->ledger.sectionPending = true;
        state_ = std::move(next);
        emit changed();
        return;
    }
    const StepFacts step{used, completed, before, after, in, out, VisibleMatrix(before, in),
                         VisibleMatrix(after, out), shadows.written, *old.computed, *next->computed,
                         textsChanged, byStudent_};
    const LedgerStep ledger = Advance(next->ledger, step);
    if (operation == Operation::Other && !ledger.ends) {
        state_ = std::move(next);
        emit changed();
        return;
    }
    // An undo past the entries that left memory: the step follows the last one in force.
    first_ = std::min(first_, old.entries);
    for (std::size_t i = old.entries - first_; i < entries_.size(); ++i)
        bytes_ -= Bytes(entries_[i]);
    entries_.resize(old.entries - first_);
    Entry entry;
    entry.serial = serial;
    entry.opensSection = ledger.opensSection;
    entry.section = next->ledger.section;
    entry.detA = next->ledger.detA;
    entry.byStudent = byStudent_;
    WriteEntry(entry, step, ledger, next->ledger.section);
    const bool closes = entry.detA && !entry.plain.endsWith(PlainClosing(*entry.detA));
    entries_.push_back(Kept{entry.serial, entry.section, entry.opensSection, closes, entry.byStudent, entry.summarized, entry.detA,
                            Packed(entry)});
    bytes_ += Bytes(entries_.back());
    next->entries = first_ + entries_.size();
    state_ = std::move(next);
    writeFile();
    keepWithinBudget();
    emit changed();
}

std::vector<Entry> Journal::entriesInMemory() const
{
    std::vector<Entry> shown;
    for (std::size_t i = first_; i < size(); ++i)
        shown.push_back(entry(i));
    return shown;
}

QString Journal::document(Style style) const
{
    const std::vector<Entry> shown = entriesInMemory();
    return Document(shown, shown.size(), style, [&](int section, Style) { return practiceLine(section); });
}

void Journal::observeStudentStep(std::shared_ptr<const State> from, const SheetTexts& before, const SheetTexts& after,
                                 StepReport* report)
{
    state_ = std::move(from);
    byStudent_ = true;
    try {
        observe(before, after, true, report);
    } catch (...) {
        byStudent_ = false;
        throw;
    }
    byStudent_ = false;
    // The result array becomes the matrix after, as though it had been computed with no factors,
    // so that "Засунуть ответ в матрицу =>" takes its first row and column away once the
    // student has cleared the first column.
    auto next = std::make_shared<State>(*current());
    auto computed = std::make_shared<Computed>();
    const Values out(after, *next->shadows);
    for (int r = 1; r <= Rows(after); ++r)
        for (int c = 1; c <= Columns(after); ++c)
            computed->result[CellIndex(c, r)] = out.cell(c, r);
    computed->read = VisibleMatrix(after, out);
    next->computed = std::move(computed);
    state_ = std::move(next);
    emit changed();
}

int Journal::PracticeSection(const State& at) { return at.ledger.section + (at.ledger.sectionPending ? 1 : 0); }

void Journal::countCheck(const State& at, bool slip)
{
    PracticeCounts& counts = practice_[PracticeSection(at)];
    ++counts.checks;
    counts.slips += slip ? 1 : 0;
    writeFile();
    emit changed();
}

void Journal::countHint(const State& at)
{
    ++practice_[PracticeSection(at)].hints;
    writeFile();
    emit changed();
}

QString Journal::practiceLine(int section) const
{
    const auto found = practice_.find(section);
    int student = 0;
    int program = 0;
    // The entries stand in the order of their sections: only the section's own are read, so a
    // document of many sections is not read once for each of them.
    const auto begin = entries_.begin();
    const auto end = begin + static_cast<std::ptrdiff_t>(size() - first_);
    const auto [from, to] = std::equal_range(begin, end, section, SectionOrder{});
    for (auto e = from; e != to; ++e)
        ++(e->byStudent ? student : program);
    if (student == 0 && found == practice_.end())
        return {};
    const PracticeCounts counts = found != practice_.end() ? found->second : PracticeCounts{};
    return QCoreApplication::translate("Journal", "Как шла работа: шагов ученика %1, шагов программы %2; проверок %3, из них нашли ошибку %4; подсказок %5")
               .arg(student)
               .arg(program)
               .arg(counts.checks)
               .arg(counts.slips)
               .arg(counts.hints) +
           QLatin1Char('\n');
}

QString Journal::screenText() const { return document(Style::Screen); }
QString Journal::plainText() const { return document(Style::Plain); }
QString Journal::latexText() const { return document(Style::Latex); }

QString Journal::latexDocument() const
{
    const std::vector<Entry> shown = entriesInMemory();
    return LatexDocument(shown, shown.size(), [&](int section, Style) { return practiceLine(section); });
}

}  // namespace journal
