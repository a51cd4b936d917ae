/*
 * Each test here pins down one group of small text, rounding, scrambling and string-list helpers
 * through fixed inputs and expected outputs, with no state shared between tests. The cases fix
 * where each helper stops: what an index of 0 or one past the end gives, how halves are rounded,
 * and which inputs throw which error types instead of returning a value.
 */
#include "CryptUtils.h"
#include "Errors.h"
#include "StrFunct.h"
#include "StrList.h"
#include "StringFn.h"

#include <gtest/gtest.h>

TEST(StrFunct, FieldsOfDelimitedText)
{
    // Each case gives a text, a delimiter, a field number counted from 1 and the field expected.
    struct Case { const char* s; const char* delim; int n; const char* want; };
    // Field 0 and any number past the last field give an empty string, an empty field between two
    // delimiters (a||c, field 2) is returned empty rather than skipped, and an empty delimiter
    // leaves the whole text as field 1.
    const Case cases[] = {{"a|b|c", "|", 2, "b"}, {"a|b|c", "|", 3, "c"}, {"a|b|c", "|", 4, ""},
                          {"a|b|c", "|", 0, ""},  {"abc", "|", 1, "abc"},  {"", "|", 1, ""},
                          {"a||c", "|", 2, ""},   {"a||c", "|", 3, "c"},   {"abc", "", 1, "abc"}};
    for (const Case& c : cases)
        EXPECT_EQ(GetField(c.s, c.delim, c.n), c.want) << c.s << " " << c.n;

    // An empty text has zero fields, while a non-empty text without the delimiter has one, so the
    // count is the delimiters plus one except on empty input.
    EXPECT_EQ(CountFields("", "|"), 0);
    EXPECT_EQ(CountFields("abc", "|"), 1);
    EXPECT_EQ(CountFields("a#b", "#"), 2);
    EXPECT_EQ(CountFields("1:2:3", ":"), 3);

    // The delimiter comes first, and the spaces beside it are kept; a missing delimiter, or a
    // missing opening delimiter for CopyBetween, gives an empty string.
    EXPECT_EQ(CopyAfter("|", "12A05 | 12.05"), " 12.05");
    EXPECT_EQ(CopyBefore("-", "15 - House 1"), "15 ");
    EXPECT_EQ(CopyBefore("|", "none"), "");
    EXPECT_EQ(CopyBetween("=", "|", "0 - Sun =  12A05 | 12.05"), "  12A05 ");
    EXPECT_EQ(CopyBetween("=", "|", "no equals | x"), "");
}

// Only the characters are checked, not their order: 5- passes, but a lone minus, a plus sign, a
// point and a leading space fail.
TEST(StrFunct, IsNumericAcceptsDigitsCommaAndMinusOnly)
{
    for (const char* yes : {"-12", "1,5", "5-", "0"})
        EXPECT_TRUE(IsNumeric(yes)) << yes;
    for (const char* no : {"", "-", "+5", "1.5", " 5", "abc"})
        EXPECT_FALSE(IsNumeric(no)) << no;
}

TEST(StringFn, TrimCopyReplace)
{
    EXPECT_EQ(TrimSpaces("   "), "");
    EXPECT_EQ(TrimSpaces("  a b  "), "a b");
    // Only spaces are trimmed; a leading tab stays.
    EXPECT_EQ(TrimSpaces("\ta "), "\ta");
    EXPECT_EQ(TrimLeftChar("000120", '0'), "120");
    EXPECT_EQ(TrimRightChar("1.500", '0'), "1.5");
    // The start counts from 1 and the length stops at the text's end, so from 2 taking 5 of abc
    // gives bc, while a start of 0 or past the end gives nothing.
    EXPECT_EQ(CopyChars("abc", 2, 5), "bc");
    EXPECT_EQ(CopyChars("abc", 4, 1), "");
    EXPECT_EQ(CopyChars("abc", 0, 1), "");
    EXPECT_EQ(ReplaceText("1.5.7", ".", ",", 0, true), "1,5,7");
    // A positive fourth argument replaces only that occurrence, counted from 1, and 0 replaces
    // every one: with 2, only the second point of 1.5.7 and only the second a of aaaa change.
    EXPECT_EQ(ReplaceText("1.5.7", ".", ",", 2, true), "1.5,7");
    EXPECT_EQ(ReplaceText("aaaa", "a", "xyz", 2, true), "axyzaa");
    EXPECT_EQ(ReplaceText("aa", "a", "aa", 0, true), "aaaa") << "inserted text is not searched again";
    EXPECT_EQ(ReplaceText("AbAb", "b", "-", 0, false), "A-A-");
    EXPECT_EQ(ReplaceText("abc", "", "x", 0, true), "abc");
}

TEST(CryptUtils, TwoRoundings)
{
    // RoundTo takes halves away from zero, 2.5 to 3 and -2.5 to -3, while RoundN below takes them
    // to the even neighbour, 2.5 to 2 and 3.5 to 4.
    EXPECT_EQ(RoundTo(2.5, 0), 3);
    EXPECT_EQ(RoundTo(-2.5, 0), -3);
    EXPECT_NEAR(RoundTo(12.345, 2), 12.35, 1e-12);
    EXPECT_NE(Power(10, 2), 100.0) << "the power goes through exp and ln";
    EXPECT_NEAR(Power(10, 2), 100.0, 1e-12);
    EXPECT_EQ(RoundTo(1e300, 2), 1e300) << "no 64-bit overflow";
    EXPECT_EQ(RoundN(2.5, 0), 2);
    EXPECT_EQ(RoundN(3.5, 0), 4);
    EXPECT_DOUBLE_EQ(RoundN(1.23455, 4), 1.2346);
    // Six digits lies outside what RoundN accepts, so it throws instead of rounding.
    EXPECT_THROW(RoundN(1, 6), ERangeError);
}

TEST(CryptUtils, ScrambleRoundTrips)
{
    // Three characters scramble to eight, and the two-character head depends on the third
    // argument: 00 for 0 here, 10 for 16 below.
    const QString abc = ScrambleText("abc", "abc", 0, true);
    EXPECT_EQ(abc.size(), 8);
    EXPECT_TRUE(abc.startsWith("00"));
    EXPECT_EQ(ScrambleText(abc, "abc", 0, false), "abc");

    const QString seeded = ScrambleText(QStringLiteral("Солнце в Овне"), "key", 16, true);
    EXPECT_TRUE(seeded.startsWith("10"));
    // The round trip still works on a lowercased scramble and with a different third argument, 99,
    // so decoding does not depend on either.
    EXPECT_EQ(ScrambleText(seeded.toLower(), "key", 99, false), QStringLiteral("Солнце в Овне"));

    // The character 255 (я in code page 1251) comes back from the case g = p.
    const QString ya = QString(QChar(0x044F)) + QChar(0x044F);
    EXPECT_EQ(ScrambleText(ScrambleText(ya, "k", 0, true), "k", 0, false), ya);

    // An empty key is the default key.
    EXPECT_EQ(ScrambleText("planets", "", 5, true), ScrambleText("planets", "pelko", 5, true));
    EXPECT_EQ(ScrambleText(ScrambleText("planets", "", 5, true), "", 0, false), "planets");

    // A bare two-character head, or a body that cannot be read, throws EConvertError rather than
    // yielding a text.
    EXPECT_THROW(ScrambleText("00", "k", 0, false), EConvertError);
    EXPECT_THROW(ScrambleText("00ZZ", "k", 0, false), EConvertError);
}

TEST(CryptUtils, VersionItems)
{
    EXPECT_EQ(GetExeVersionInfo(0), "FEEF04BD");
    EXPECT_FALSE(GetExeVersionInfo(1).isEmpty());
    EXPECT_EQ(GetExeVersionInfo(6), "Zyq Orbisca");
    // Index 12 lies past the version items, so it throws rather than returning an empty string.
    EXPECT_THROW(GetExeVersionInfo(12), EListError);
}

TEST(TStrList, TolerantIndexedAccessAndSearch)
{
    TStrList list;
    list.Assign({"a", "b", "c"});
    // Reading past the end gives an empty string, while writing past the end pads with empty items
    // up to that index; a negative index throws both ways.
    EXPECT_EQ(list.GetItem(5), "");
    list.SetItem(5, "x");
    EXPECT_EQ(list.Lines(), QStringList({"a", "b", "c", "", "", "x"}));
    EXPECT_THROW(list.GetItem(-1), EListError);
    EXPECT_THROW(list.SetItem(-1, "y"), EListError);
    // FindIndex gives 0 for a missing text, the same as a match on the first item, whereas Find
    // reports the miss by its result and sets the index to -1.
    EXPECT_EQ(list.FindIndex("zz"), 0);
    EXPECT_EQ(list.FindIndex("c"), 2);
    int i = 0;
    EXPECT_FALSE(list.Find("zz", i));
    EXPECT_EQ(i, -1);
    EXPECT_TRUE(list.UpperFind("X", i));
    EXPECT_EQ(i, 5);
    // Pack drops the empty items, leaving a, b, c and x.
    list.Pack();
    EXPECT_EQ(list.Count(), 4);

    // ё and Latin letters are uppercased alike, and RusUpperFind matches ёлка against Ёлка at
    // index 0.
    EXPECT_EQ(TStrList::UpperCaseRusStr(QStringLiteral("ёлка Tree")), QStringLiteral("ЁЛКА TREE"));
    list.Assign({QStringLiteral("Ёлка")});
    EXPECT_TRUE(list.RusUpperFind(QStringLiteral("ёлка"), i));
    EXPECT_EQ(i, 0);
}
