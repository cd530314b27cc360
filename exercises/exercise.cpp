#include "exercises/exercise.h"

#include "core/errors.h"
#include "exercises/random.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cstdlib>
#include <limits>
#include <numeric>
#include <vector>

namespace exercises {

namespace {

// An exact fraction of 64-bit parts, in lowest terms with a positive denominator; an overflow
// (never met within the bounds, but checked) ends the attempt that meets it.
struct Overflow {};

std::int64_t Checked(bool overflowed, std::int64_t value)
{
    if (overflowed)
        throw Overflow{};
    return value;
}

struct Q {
    std::int64_t n = 0;
    std::int64_t d = 1;

    Q() = default;
    Q(std::int64_t num, std::int64_t den = 1)
    {
        if (den < 0) {
            if (num == std::numeric_limits<std::int64_t>::min() || den == std::numeric_limits<std::int64_t>::min())
                throw Overflow{};
            num = -num;
            den = -den;
        }
        const std::int64_t g = std::gcd(num, den);
        n = num / g;
        d = den / g;
    }
    bool integer() const { return d == 1; }
    std::int64_t magnitude() const { return n < 0 ? -n : n; }
};

Q operator*(const Q& x, const Q& y)
{
    std::int64_t n = 0;
    std::int64_t d = 0;
    const bool over = __builtin_mul_overflow(x.n, y.n, &n) || __builtin_mul_overflow(x.d, y.d, &d);
    return Q(Checked(over, n), d);
}

Q operator+(const Q& x, const Q& y)
{
    std::int64_t a = 0;
    std::int64_t b = 0;
    std::int64_t n = 0;
    std::int64_t d = 0;
    const bool over = __builtin_mul_overflow(x.n, y.d, &a) || __builtin_mul_overflow(y.n, x.d, &b) ||
                      __builtin_add_overflow(a, b, &n) || __builtin_mul_overflow(x.d, y.d, &d);
    return Q(Checked(over, n), d);
}

Q operator-(const Q& x)
{
    std::int64_t m = 0;
    if (__builtin_mul_overflow(x.n, std::int64_t{-1}, &m))
        throw Overflow{};
    return Q(m, x.d);
}
Q operator-(const Q& x, const Q& y) { return x + -y; }
Q operator/(const Q& x, const Q& y) { return x * Q(y.d, y.n); }

constexpr int MaxSize = 8;
constexpr std::int64_t MaxMultiplier = 3;  // of L's entries
constexpr int RowTries = 64;               // draws of one row before the matrix starts again
constexpr int MatrixTries = 5000;          // before the parameters are found to make none

using Square = std::array<std::array<Q, MaxSize>, MaxSize>;

struct Building {
    const Parameters& p;
    Random& random;
    int n;
    std::array<std::int64_t, MaxSize> pivots{};
    Square a{};
    Square l{};
    Square u{};
    int zeroRow = -1;  // the swap kind: l[i][zeroStep] is 0 for zeroStep < i <= zeroRow
    int zeroStep = -1;

    // Σ_{k < upTo} l[i][k] · u[k][j]
    Q partial(int i, int j, int upTo) const
    {
        Q s;
        for (int k = 0; k < upTo; ++k)
            s = s + l[i][k] * u[k][j];
        return s;
    }

    bool within(const Q& q) const { return q.magnitude() <= p.bound * q.d; }

    // Row i of whole numbers: multipliers with every entry of A left of the diagonal within the
    // bound, the diagonal from the pivot, U's entries right of it drawn where A's stay within.
    bool wholeRow(int i)
    {
        for (int j = 0; j < i; ++j) {
            const std::int64_t s = partial(i, j, j).n;
            std::int64_t t = 0;
            // The swap kind: zeros below the pivot of its step down to the row that swaps up.
            const bool zero = j == zeroStep && i > zeroStep && i <= zeroRow;
            if (!zero) {
                std::vector<std::int64_t> fit;
                for (std::int64_t c = -MaxMultiplier; c <= MaxMultiplier; ++c)
                    if (std::llabs(s + c * pivots[j]) <= p.bound)
                        fit.push_back(c);
                if (fit.empty())
                    return false;
                t = fit[static_cast<std::size_t>(random.draw(0, static_cast<std::int64_t>(fit.size()) - 1))];
            }
            l[i][j] = t;
            a[i][j] = s + t * pivots[j];
            if (!within(a[i][j]))
                return false;
        }
        l[i][i] = 1;
        u[i][i] = pivots[i];
        a[i][i] = partial(i, i, i) + pivots[i];
        if (!within(a[i][i]))
            return false;
        for (int j = i + 1; j < n; ++j) {
            const std::int64_t s = partial(i, j, i).n;
            const std::int64_t lo = std::max<std::int64_t>(-p.bound, -p.bound - s);
            const std::int64_t hi = std::min<std::int64_t>(p.bound, p.bound - s);
            if (lo > hi)
                return false;
            u[i][j] = random.draw(lo, hi);
            a[i][j] = s + u[i][j].n;
        }
        return true;
    }

    // One of the integers within the bound that `fits`, drawn uniformly; false for none.
    template <class Fits>
    bool drawFitting(Q& chosen, Fits fits)
    {
        std::array<std::int64_t, 2 * MaxBound + 1> fitting{};
        std::int64_t count = 0;
        for (std::int64_t x = -p.bound; x <= p.bound; ++x)
            if (fits(Q(x)))
                fitting[static_cast<std::size_t>(count++)] = x;
        if (count == 0)
            return false;
        chosen = Q(fitting[static_cast<std::size_t>(random.draw(0, count - 1))]);
        return true;
    }

    // Row i with simple fractions: each entry of A drawn from those that keep its multiplier or
    // its entry of U simple, the diagonal from the pivot.
    bool fractionRow(int i)
    {
        const auto simple = [&](const Q& q) { return q.d <= p.denominators; };
        for (int j = 0; j < i; ++j) {
            const Q s = partial(i, j, j);
            const Q pivot(pivots[j]);
            // The last multiplier also makes the diagonal entry an integer within the bound.
            const Q diagonal = partial(i, i, j) + Q(pivots[i]);
            const auto fits = [&](const Q& x) {
                const Q m = (x - s) / pivot;
                if (!simple(m) || m.magnitude() > MaxMultiplier * m.d)
                    return false;
                if (j + 1 < i)
                    return true;
                const Q d = diagonal + m * u[j][i];
                return d.integer() && within(d);
            };
            if (!drawFitting(a[i][j], fits))
                return false;
            l[i][j] = (a[i][j] - s) / pivot;
        }
        l[i][i] = 1;
        u[i][i] = pivots[i];
        a[i][i] = partial(i, i, i) + Q(pivots[i]);
        if (!a[i][i].integer() || !within(a[i][i]))
            return false;
        for (int j = i + 1; j < n; ++j) {
            const Q s = partial(i, j, i);
            if (!drawFitting(a[i][j], [&](const Q& x) { return simple(x - s) && within(x - s); }))
                return false;
            u[i][j] = a[i][j] - s;
        }
        return rowSimple(i);
    }

    // Every entry of row i met on the way (in the matrices after each step) has a simple
    // denominator.
    bool rowSimple(int i) const
    {
        for (int k = 1; k < i; ++k)
            for (int j = k; j < n; ++j)
                if ((a[i][j] - partial(i, j, k)).d > p.denominators)
                    return false;
        return true;
    }

    // At least one multiplier or entry met on the way is a fraction.
    bool hasFraction() const
    {
        for (int i = 1; i < n; ++i)
            for (int k = 0; k < i; ++k)
                for (int j = k; j < n; ++j)
                    if (!(a[i][j] - partial(i, j, k)).integer() || (j == k && !l[i][k].integer()))
                        return true;
        return false;
    }

    bool matrix()
    {
        for (int i = 0; i < n; ++i) {
            bool made = false;
            for (int t = 0; t < RowTries && !made; ++t)
                made = p.kind == Kind::Fractions ? fractionRow(i) : wholeRow(i);
            if (!made)
                return false;
        }
        return worthDoing() && (p.kind != Kind::Fractions || hasFraction());
    }

    // Something to eliminate (a multiplier that is not 0) and no row of zeros.
    bool worthDoing() const
    {
        if (n == 1)
            return true;
        bool multiplier = false;
        for (int i = 0; i < n; ++i) {
            bool zeros = true;
            for (int j = 0; j < n; ++j) {
                zeros = zeros && a[i][j].n == 0;
                multiplier = multiplier || (j < i && l[i][j].n != 0);
            }
            if (zeros)
                return false;
        }
        return multiplier || (p.kind == Kind::Swap && n == 2);  // its one multiplier is the zero
    }
};

std::int64_t Product(const std::array<std::int64_t, MaxSize>& pivots, int n)
{
    std::int64_t product = 1;
    for (int i = 0; i < n; ++i)
        product *= pivots[static_cast<std::size_t>(i)];
    return product;
}

// The random small pivots: mostly ±1, now and then ±2 or ±3 (±4 too with fractions), within the
// bound, their product within 30 (60 with fractions); the last one 0 for a singular matrix.
void RandomPivots(Building& b)
{
    const bool fractions = b.p.kind == Kind::Fractions;
    static constexpr std::array<std::int64_t, 6> Whole{1, 1, 1, 2, 2, 3};
    static constexpr std::array<std::int64_t, 6> Fractional{1, 2, 2, 3, 3, 4};
    const auto& table = fractions ? Fractional : Whole;
    const std::int64_t limit = fractions ? 60 : 30;
    for (;;) {
        for (int i = 0; i < b.n; ++i) {
            std::int64_t m = table[static_cast<std::size_t>(b.random.draw(0, 5))];
            if (m > b.p.bound || (fractions && m > b.p.denominators))
                m = 1;
            b.pivots[static_cast<std::size_t>(i)] = b.random.draw(0, 1) == 0 ? m : -m;
        }
        if (b.p.kind == Kind::Singular)
            b.pivots[static_cast<std::size_t>(b.n - 1)] = 0;
        if (std::llabs(Product(b.pivots, b.n)) <= limit)
            return;
    }
}

std::vector<std::int64_t> PrimeFactors(std::int64_t m)
{
    std::vector<std::int64_t> primes;
    for (std::int64_t f = 2; f * f <= m; ++f)
        while (m % f == 0) {
            primes.push_back(f);
            m /= f;
        }
    if (m > 1)
        primes.push_back(m);
    return primes;
}

// Pivots whose product is `product`: its prime factors, the largest first, dealt out to random
// places where each still fits within the bound, the signs random with the product's sign. False
// where no deal fits.
bool TypedPivots(Building& b, std::int64_t product)
{
    const std::vector<std::int64_t> primes = PrimeFactors(std::llabs(product));
    for (std::int64_t prime : primes)
        if (prime > b.p.bound)
            return false;
    for (int t = 0; t < RowTries; ++t) {
        b.pivots.fill(1);
        bool fits = true;
        for (auto it = primes.rbegin(); it != primes.rend(); ++it) {
            const std::int64_t prime = *it;
            // Each prime to one of the places where it still fits within the bound.
            std::array<int, MaxSize> places{};
            int count = 0;
            for (int i = 0; i < b.n; ++i)
                if (b.pivots[static_cast<std::size_t>(i)] * prime <= b.p.bound)
                    places[static_cast<std::size_t>(count++)] = i;
            if (count == 0) {
                fits = false;
                break;
            }
            b.pivots[static_cast<std::size_t>(places[static_cast<std::size_t>(b.random.draw(0, count - 1))])] *= prime;
        }
        if (!fits)
            continue;
        for (int i = 0; i < b.n; ++i)
            if (b.random.draw(0, 1) == 1)
                b.pivots[static_cast<std::size_t>(i)] *= -1;
        if ((Product(b.pivots, b.n) < 0) != (product < 0))
            b.pivots[static_cast<std::size_t>(b.random.draw(0, b.n - 1))] *= -1;
        return true;
    }
    return false;
}

[[noreturn]] void Refuse(const QString& why) { throw TrivixError(why); }

void CheckParameters(const Parameters& p)
{
    if (p.version != 1)
        Refuse(QCoreApplication::translate("Exercise", "Задания версии %1 эта программа не знает").arg(p.version));
    if (p.size < 1 || p.size > MaxSize)
        Refuse(QCoreApplication::translate("Exercise", "Размер задания должен быть от 1 до 8"));
    if (p.bound < 1 || p.bound > MaxBound)
        Refuse(QCoreApplication::translate("Exercise", "Наибольшее значение элемента должно быть от 1 до %1").arg(MaxBound));
    if (p.denominators < 2 || p.denominators > MaxDenominators)
        Refuse(QCoreApplication::translate("Exercise", "Наибольший знаменатель должен быть от 2 до %1").arg(MaxDenominators));
    if (p.seed > MaxSeed)
        Refuse(QCoreApplication::translate("Exercise", "Номер задания должен быть от 0000 до FFFF"));
    if ((p.kind == Kind::Swap || p.kind == Kind::Fractions) && p.size < 2)
        Refuse(QCoreApplication::translate("Exercise", "Матрице 1 × 1 перестановка строк и дроби не нужны: нужен размер от 2"));
    // Pivots of ±1 only make no fraction: a fraction needs a pivot of 2 or more.
    if (p.kind == Kind::Fractions && (p.bound < 2 || (p.det && std::llabs(*p.det) < 2)))
        Refuse(QCoreApplication::translate("Exercise", "Простым дробям нужен ведущий элемент от 2 по модулю: и определитель, и наибольшее значение — от 2"));
    if (p.kind != Kind::Singular && p.det) {
        if (*p.det == 0)
            Refuse(QCoreApplication::translate("Exercise", "Определитель 0 даёт вид «вырожденная»"));
        if (std::llabs(*p.det) > MaxTypedDet)
            Refuse(QCoreApplication::translate("Exercise", "Определитель должен быть не больше %1 по модулю").arg(MaxTypedDet));
    }
}

Exercise Make(const Parameters& p)
{
    CheckParameters(p);
    Random random(p.seed);
    Building b{p, random, p.size};
    const bool typed = p.det && p.kind != Kind::Singular;
    const std::int64_t sign = p.kind == Kind::Swap ? -1 : 1;
    for (int t = 0; t < MatrixTries; ++t) {
        b.a = b.l = b.u = Square{};
        if (typed) {
            if (!TypedPivots(b, sign * *p.det))
                Refuse(QCoreApplication::translate("Exercise", "Определитель %1 не получить из ведущих элементов не больше %2 по модулю")
                           .arg(*p.det)
                           .arg(p.bound));
        } else {
            RandomPivots(b);
        }
        if (p.kind == Kind::Swap) {
            b.zeroStep = static_cast<int>(random.draw(0, b.n - 2));
            b.zeroRow = static_cast<int>(random.draw(b.zeroStep + 1, b.n - 1));
        }
        bool made = false;
        try {
            made = b.matrix();
        } catch (const Overflow&) {
            made = false;
        }
        if (!made)
            continue;
        if (p.kind == Kind::Swap)
            std::swap(b.a[static_cast<std::size_t>(b.zeroStep)], b.a[static_cast<std::size_t>(b.zeroRow)]);
        Exercise e;
        e.parameters = p;
        e.size = b.n;
        for (int i = 0; i < b.n; ++i)
            for (int j = 0; j < b.n; ++j)
                e.a[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = Rational(static_cast<long>(b.a[i][j].n));
        e.det = Rational(static_cast<long>(sign * Product(b.pivots, b.n)));
        return e;
    }
    Refuse(QCoreApplication::translate("Exercise", "С такими условиями задание не составить: возьмите наибольшее значение побольше"));
}

// A refused text as its refusal shows it: at most 40 characters, then "…", and every character
// that prints nothing (a control character, a mark of direction) as "�", so that no text typed or
// pasted as a code stretches the message or sets what follows it backwards.
QString Shown(const QString& text)
{
    constexpr qsizetype Most = 40;
    QString out;
    for (const QChar c : text.left(Most))
        out += c.isPrint() || c == QLatin1Char(' ') ? c : QChar(QChar::ReplacementCharacter);
    if (text.size() > Most)
        out += QChar(0x2026);
    return out;
}

// Cyrillic letters that look like the Latin ones of codes, read as those.
QString Normalized(const QString& code)
{
    static const QString Cyrillic = QString::fromUtf8("АВСЕМаесм");
    static const QString Latin = QStringLiteral("ABCEMAECM");
    QString out;
    for (QChar c : code) {
        if (c.isSpace())
            continue;
        if (c == QChar(0x2212))  // the minus sign
            c = QLatin1Char('-');
        const qsizetype at = Cyrillic.indexOf(c);
        out += at >= 0 ? Latin[at] : c.toUpper();
    }
    return out;
}

}  // namespace

QChar KindLetter(Kind kind)
{
    switch (kind) {
    case Kind::Whole:
        return QLatin1Char('W');
    case Kind::Fractions:
        return QLatin1Char('F');
    case Kind::Swap:
        return QLatin1Char('S');
    case Kind::Singular:
        break;
    }
    return QLatin1Char('Z');
}

Exercise Generate(const Parameters& parameters) { return Make(parameters); }

QString SectionName(const Parameters& parameters)
{
    return QCoreApplication::translate("Exercise", "Задание %1").arg(Code(parameters));
}

void WriteExercise(Sheet& sheet, const Exercise& exercise)
{
    sheet.writeValue(Spin::aa, exercise.size);
    sheet.writeValue(Spin::bb, exercise.size);
    for (int r = 0; r < exercise.size; ++r)
        for (int c = 0; c < exercise.size; ++c)
            sheet.setCell(c + 1, r + 1, FormatExact(exercise.a[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
}

QString Code(const Parameters& p)
{
    QString middle = QString::number(p.size) + KindLetter(p.kind);
    if (p.bound != DefaultBound)
        middle += QLatin1Char('M') + QString::number(p.bound);
    if (p.kind == Kind::Fractions && p.denominators != DefaultDenominators)
        middle += QLatin1Char('Q') + QString::number(p.denominators);
    if (p.kind != Kind::Singular && p.det)
        middle += QLatin1Char('D') + QString::number(*p.det);
    return QString::number(p.version) + QLatin1Char('-') + middle + QLatin1Char('-') +
           QStringLiteral("%1").arg(p.seed, 4, 16, QLatin1Char('0')).toUpper();
}

std::optional<Parameters> ParseCode(const QString& code, QString* why)
{
    const auto refuse = [&](const QString& reason) -> std::optional<Parameters> {
        if (why != nullptr)
            *why = reason;
        return std::nullopt;
    };
    const QString text = Normalized(code);
    static const QRegularExpression Form(QStringLiteral("^(\\d{1,3})-([1-8])([WFSZ])((?:[MQ]\\d{1,3}|D-?\\d{1,10})*)-([0-9A-F]{4})$"));
    const QRegularExpressionMatch m = Form.match(text);
    if (!m.hasMatch())
        return refuse(QCoreApplication::translate("Exercise", "«%1» — не код задания (он выглядит так: 1-4W-7F2A)").arg(Shown(code.trimmed())));
    Parameters p;
    p.version = m.captured(1).toInt();
    if (p.version < 1 || p.version > CurrentVersion)
        return refuse(QCoreApplication::translate("Exercise", "Код %1 сделан версией заданий %2, а эта программа знает версии до %3")
                          .arg(text, m.captured(1), QString::number(CurrentVersion)));
    p.size = m.captured(2).toInt();
    p.kind = m.captured(3) == QLatin1String("W")   ? Kind::Whole
             : m.captured(3) == QLatin1String("F") ? Kind::Fractions
             : m.captured(3) == QLatin1String("S") ? Kind::Swap
                                                   : Kind::Singular;
    p.seed = m.captured(5).toUInt(nullptr, 16);
    static const QRegularExpression Option(QStringLiteral("([MQD])(-?\\d+)"));
    QString seen;
    for (auto it = Option.globalMatch(m.captured(4)); it.hasNext();) {
        const QRegularExpressionMatch o = it.next();
        const QChar letter = o.captured(1).front();
        if (seen.contains(letter))
            return refuse(QCoreApplication::translate("Exercise", "В коде %1 буква %2 дважды").arg(text, QString(letter)));
        seen += letter;
        const qint64 value = o.captured(2).toLongLong();
        if (letter == QLatin1Char('M'))
            p.bound = static_cast<int>(value);
        else if (letter == QLatin1Char('Q'))
            p.denominators = static_cast<int>(value);
        else
            p.det = value;
    }
    if (seen.contains(QLatin1Char('Q')) && p.kind != Kind::Fractions)
        return refuse(QCoreApplication::translate("Exercise", "В коде %1 знаменатель задан, а дробей в этом виде нет").arg(text));
    if (seen.contains(QLatin1Char('D')) && p.kind == Kind::Singular)
        return refuse(QCoreApplication::translate("Exercise", "В коде %1 определитель задан, а у вырожденной матрицы он 0").arg(text));
    try {
        CheckParameters(p);
    } catch (const TrivixError& error) {
        return refuse(error.message());
    }
    return p;
}

}  // namespace exercises
