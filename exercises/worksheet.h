#pragma once

// A worksheet for a class: exercises of one kind, each with its code, then the answer key on
// pages of its own. The answers are the journal's: every exercise is worked by the program's own
// operations over a plain sheet (typed in as one step that names its section, then Pick, Compute
// and Put back down to 1 × 1, a row with a nonzero first entry swapped up where a pivot is 0),
// with the journal following each step as in the main window; the key gives det A as the journal
// found it, and the journal's last entry of the section (the triangular matrix U with its pivots
// marked and det A as their product), or, with the steps, the whole section.

#include "exercises/exercise.h"
#include "journal/entrytext.h"

#include <QString>

#include <vector>

namespace exercises {

// `count` exercises of the parameters' kind and size, with the seeds seed, seed + 1, … (after
// FFFF comes 0000 again).
std::vector<Exercise> ClassSet(const Parameters& parameters, int count);

// One exercise worked through: the journal's entries of its section.
struct Worked {
    Exercise exercise;
    std::vector<journal::Entry> entries;
    Rational det;  // det A as the journal found it
};
Worked Work(const Exercise& exercise);

// The worksheet as a LaTeX document that pdflatex compiles as it is, and as plain text.
QString WorksheetLatex(const std::vector<Worked>& worked, bool steps);
QString WorksheetText(const std::vector<Worked>& worked, bool steps);

}  // namespace exercises
