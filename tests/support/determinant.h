#pragma once

// The determinant of a square matrix of rationals by elimination with exact fractions: the
// reference that the journal's det A is checked against.

#include <gmpxx.h>

#include <utility>
#include <vector>

inline mpq_class ExactDeterminant(std::vector<std::vector<mpq_class>> a)
{
    const std::size_t n = a.size();
    mpq_class det = 1;
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t p = k;
        while (p < n && a[p][k] == 0)
            ++p;
        if (p == n)
            return 0;
        if (p != k) {
            std::swap(a[p], a[k]);
            det = -det;
        }
        det *= a[k][k];
        for (std::size_t i = k + 1; i < n; ++i) {
            const mpq_class f = a[i][k] / a[k][k];
            for (std::size_t j = k; j < n; ++j)
                a[i][j] -= f * a[k][j];
        }
    }
    return det;
}
