#pragma once
#include <string>

// Position (1-based) of the n-th occurrence of sub in s.
// n > 0 counts from the left (occurrences may overlap); when s holds only k < n
// occurrences the result is length(s) + (n - k), a position past the end.
// n < 0 counts from the right, each occurrence once; 0 when there are fewer.
// n == 0 and an empty sub give 0. Positions count bytes: the texts passed are ASCII.
int PosOfNth(const std::string& sub, const std::string& s, int n);
