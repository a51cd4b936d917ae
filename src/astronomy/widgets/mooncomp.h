#pragma once
#include <QIcon>
#include <QImage>
#include <QWidget>

// The Moon as it looks at a date: a full-Moon picture with the unlit part darkened row by
// row from the phase angle, optionally turned by quarter turns, with the Apollo 11 landing
// site marked red for dates after the landing.

enum TMoonSize { ms64, ms32, ms16 };
enum TMoonStyle { msClassic, msColor };
enum TRotate { rot_none, rot_90, rot_180, rot_270 };

// The full-Moon pictures, drawn by the program (classic grey, colour, and the icon mask:
// white disc on black).
QImage MoonBitmap(TMoonStyle style, TMoonSize size);
QImage MoonMaskBitmap(TMoonSize size);

// Darkens the unlit part of a picture of the given size row by row; `angle` is the phase
// angle reduced to [0, 360), below 180 while waxing. The mark is drawn first when asked.
void ShadeMoon(QImage& image, TMoonSize size, double angle, bool apolloMark);
QImage RotateMoon(const QImage& image, TRotate rotation);

class TMoon : public QWidget {
    Q_OBJECT
public:
    // `date` is the moment shown at first (the library reads no clock).
    explicit TMoon(double date, QWidget* parent = nullptr);

    double Date() const { return FDate; }
    void SetDate(double date);
    // Shows no Moon (an empty picture) until the next SetDate: there is no date to show it for.
    void Clear();
    // True once Date has been set after creation (the value worth keeping).
    bool DateChanged() const { return FDateChanged; }
    double Angle() const { return FAngle; }

    TMoonSize MoonSize() const { return FMoonSize; }
    void SetMoonSize(TMoonSize size);
    TRotate Rotation() const { return FRotate; }
    void SetRotation(TRotate rotation);
    bool ShowApollo11() const { return fApollo; }
    void SetShowApollo11(bool show) { fApollo = show; }
    TMoonStyle MoonStyle() const { return FStyle; }
    void SetMoonStyle(TMoonStyle style);

    const QImage& Picture() const { return FPicture; }
    // The drawing as an icon of the given size (16, 32 or 64; any other size draws the
    // 32-pixel Moon), transparent outside the disc.
    QImage IconImage(int iconSize) const;
    QIcon Icon() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Redraw();
    bool MarkApollo() const;

    QImage FPicture;
    int FMaxWidth = 64;
    int FMaxHeight = 64;
    TMoonSize FMoonSize = ms64;
    double FAngle = 0.0;
    double FDate = 0.0;
    bool FDateChanged = false;
    bool FClear = false;
    TRotate FRotate = rot_none;
    bool fApollo = true;
    double FApolloDate = 0.0;
    TMoonStyle FStyle = msClassic;
};
