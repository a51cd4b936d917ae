// The routines both wheel units carry, declared inside each unit's namespace (calc5zyq.h,
// calc5classic.h) and defined by WheelUnitRoutines.inc with the unit's policy.
// No include guard: included once per unit namespace.
// Chart lists (shared with the other wheel unit).
double DegMinToDeg(double x);
double DegToDegMin(double x);
QString FormatDegMin(double lon);
TStrList& CalcChartList(TStrList& dataList, int mode, int allHouses, int filterColumn);

// Geometry and frame.
double MirrorAngle(double x);
void ClearImage(TChartImage& image);
void DrawZodiacRing(TChartImage& image);
void DrawChartFrame(TChartImage& image, int ringCount);
void DrawDegreeTicks(TChartImage& image, int offset);
void DrawSignGlyphs(TChartImage& image);
void DrawGlyphAt(TChartImage& image, int radius, double angle, const QString& text, int size, int colorIndex,
                 int blackBrush);
void DrawTick(TChartImage& image, int radius, double angle, int length);
Colors::TColor PixelColorAt(TChartImage& image, int x, int y);
Colors::TColor GlyphBrushColor(TChartImage& image, int x, int y);

// Bodies, cusps, Part of Fortune.
void DrawPlanets(TChartImage& image, int ringOffset, const TStrList& lines, int flag = 0);
void DrawFortune(TChartImage& image, int ringOffset, const TStrList& lines, int flag = 0);
void DrawPlanetsWithArc(TChartImage& image, int ringOffset, const TStrList& lines, int flag, double arc);
void DrawHouseCusps(TChartImage& image, int ringOffset, const TStrList& lines, int flag = 0);
void DrawHouseCuspsWithArc(TChartImage& image, int ringOffset, const TStrList& lines, int flag, double arc);

// Aspects.
double AngleDistance(double a, double b);
void DrawAspectsBetween(TChartImage& image, const TStrList& listA, const TStrList& listB, int radiusOffset);
void DrawAspectsWithArc(TChartImage& image, const TStrList& listA, const TStrList& listB, int radiusOffset,
                        double arc);

// Compute and draw; each returns the shared result list (RadixResultList or TransitResultList)
// with the reports of its computation.
TChartResult CalcDrawRadix(TChartImage& image, const QString& fileName, int drawHouses, int filterColumn);
TChartResult CalcDrawChartFromList(TChartImage& image, const TStrList& dataList, int drawHouses, int filterColumn);
TChartResult CalcDrawTransit(TChartImage& image, const TStrList& dataList, int ringOffset, int drawHouses,
                          int filterColumn);
TChartResult CalcDrawDirection(TChartImage& image, const QString& fileName, int ringOffset, int drawHouses,
                            int filterColumn, double arc);
