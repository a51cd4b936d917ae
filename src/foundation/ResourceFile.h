#pragma once
#include <QImage>
#include <QString>

// A JPEG picture among the program's resources (":/jpeg/<name>.jpg", name without regard to
// case). Throws EFileError when there is no such picture or it does not decode.
void LoadJpegResource(const QString& name, QImage& picture);
