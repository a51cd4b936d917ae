#pragma once
#include <QString>

// A font file registered for this process only.
namespace FontFile {

struct Registration {
    QString family;  // the registered family; empty when it failed
    QString error;   // why it failed (Russian, naming the file)
};

// Registers the font file at path, expected to bring the family `family`. A missing, empty,
// oversized or damaged file, no regular file, or a font of another family is refused (and a
// font of another family is removed again).
Registration registerFile(const QString& path, const QString& family);

}  // namespace FontFile
