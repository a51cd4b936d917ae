/*
 * Paints the chart's display image from the top left, at its own size or scaled within the widget
 * in proportion. Nothing is painted while there is no picture or the image is null.
 */
#include "ChartImageView.h"

#include "Canvas.h"

#include <QPainter>

ChartImageView::ChartImageView(TChartImage& image, bool stretch, QWidget* parent)
    : QWidget(parent), m_image(image), m_stretch(stretch)
{
}

void ChartImageView::paintEvent(QPaintEvent*)
{
    if (!m_image.HasPicture())
        return;
    const QImage img = m_image.displayImage();
    if (img.isNull())
        return;
    QPainter p(this);
    const QSize target = m_stretch ? img.size().scaled(size(), Qt::KeepAspectRatio) : img.size();
    p.drawImage(QRect(QPoint(0, 0), target), img);
}
