#pragma once
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class AboutAnimation;

// The About box: an animation of the program's own, the product's name with its version and
// the contact. F2 opens the circle of time.
class TAboutFrm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutFrm(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    AboutAnimation* RxGIFAnimator2 = nullptr;

    // Opens the circle-of-time window modally; set by the program when that window exists.
    static std::function<void()> OpenCircleOfTime;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TAboutFrm* AboutFrm;

// The About box's picture: a zodiac wheel that turns.
class AboutAnimation : public QWidget {
    Q_OBJECT
public:
    explicit AboutAnimation(QWidget* parent = nullptr);
    int Frame() const { return m_frame; }
    void SetFrame(int frame);
    static constexpr int FrameCount = 36;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_frame = 2;
};
