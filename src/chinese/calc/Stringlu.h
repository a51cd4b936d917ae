#pragma once
// Words of a text: a word is a longest run of characters none of which is a delimiter.
#include <QString>

// The number of words of `s`; 0 for an empty text or one of delimiters only.
int CountWords(const QString& s, const QString& delims);
// Word `n` of `s` (counted from 1), or an empty text when `s` has fewer words.
QString NthWord(const QString& s, const QString& delims, int n);
