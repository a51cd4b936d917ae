#pragma once
#include <QWidget>

class TChartImage;

// Shows a chart image: stretched to the widget and kept in proportion, white shown as
// transparent when the image asks for it, over the widget's background.
class ChartImageView : public QWidget {
    Q_OBJECT
public:
    // stretch: scaled to the widget in proportion; else drawn at its size from the top left.
    ChartImageView(TChartImage& image, bool stretch, QWidget* parent = nullptr);
    TChartImage& image() { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TChartImage& m_image;
    bool m_stretch;
};
