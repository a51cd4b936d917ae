// The atlas's country list given broken and hostile user copies: it returns, says what is
// wrong naming the file, and leaves the user's files as they were.
#include "BadFileCases.h"
#include "Folders.h"
#include "SpravData.h"

#include <gtest/gtest.h>

using namespace BadFiles;

TEST(BadFiles, CountryList)
{
    const ReaderCase cases[] = {
        {"a FIFO", {}, Special::Fifo, "не является обычным файлом"},
        {"a link to /dev/zero", {}, Special::DevZeroLink, "не является обычным файлом"},
        {"a folder", {}, Special::Folder, "не является обычным файлом"},
        {"over 256 KB", QByteArray(300 * 1024, 'x'), Special::None, "слишком велик"},
        {"binary", QByteArray("\x00\x01\xFF\r\n\x80", 6), Special::None, nullptr},
    };
    for (const ReaderCase& c : cases)
        checkReader(c, Sprav::CountryListFileName, [] {
            return errorOf([] { Sprav::LoadCountryList(Folders::findFile(Sprav::CountryListFileName)); });
        });
}
