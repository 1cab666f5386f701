/*
 * Writes the contour of a CamShape as text, once as a comma-separated table and once as a DXF
 * drawing, each built whole in memory and returned. The drawing is a run of code and value pairs
 * gathered by DxfText, and their order is the file's structure: header, tables, then entities. The
 * entities name layers, and the layers a line type, that the tables section has declared before
 * them.
 */
#include "cam/ContourFiles.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "core/ValueText.h"
#include "text/PersonNumbers.h"

namespace liftconv {
namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view ContourLayer = "CONTOUR";
constexpr std::string_view BaseCircleLayer = "BASE_CIRCLE";
// AutoCAD's colour numbers: the contour white (black on a light sheet), the base circle grey.
constexpr int ContourColour = 7;
constexpr int BaseCircleColour = 8;

// A DXF file is pairs of lines: a group code, then its value.
class DxfText {
 public:
  void Pair(int code, std::string_view value) {
    text_ += std::to_string(code);
    text_ += LineEnd;
    text_ += value;
    text_ += LineEnd;
  }
  void Pair(int code, int value) { Pair(code, std::to_string(value)); }
  void Number(int code, double value) { Pair(code, FormatLiftValue(value)); }
  // A point spreads over three groups ten apart: code 10 gives x under 10, y under 20 and z under
  // 30, with z zero for a flat drawing.
  void Point(int code, double x, double y) {
    Number(code, x);
    Number(code + 10, y);
    Number(code + 20, 0);
  }
  // Moves the text out, so this is the last call on the object.
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

void Layer(DxfText& dxf, std::string_view name, int colour) {
  dxf.Pair(0, "LAYER");
  dxf.Pair(2, name);
  dxf.Pair(70, 0);
  dxf.Pair(62, colour);
  dxf.Pair(6, "CONTINUOUS");
}

}  // namespace

std::string ContourCsv(const CamShape& shape) {
  std::string text = "angle,x,y,radius";
  text += LineEnd;
  for (const ContourPoint& p : shape.contour) {
    text += PersonNumber(p.angle);
    for (const double v : {p.x, p.y, p.radius}) {
      text += ',';
      AppendLiftValue(text, v);
    }
    text += LineEnd;
  }
  return text;
}

std::string ContourDxf(const CamShape& shape) {
  // Starting from the base circle keeps it inside the extents even where negative lifts hold the
  // whole contour within it. With a base circle of 15 and a farthest point at 25, the square runs
  // from -25 to 25.
  double extent = shape.request.baseCircle;
  for (const ContourPoint& p : shape.contour) extent = std::max(extent, p.radius);

  DxfText dxf;
  dxf.Pair(0, "SECTION");
  dxf.Pair(2, "HEADER");
  dxf.Pair(9, "$ACADVER");
  dxf.Pair(1, "AC1009");
  dxf.Pair(9, "$INSBASE");
  dxf.Point(10, 0, 0);
  dxf.Pair(9, "$EXTMIN");
  dxf.Point(10, -extent, -extent);
  dxf.Pair(9, "$EXTMAX");
  dxf.Point(10, extent, extent);
  dxf.Pair(0, "ENDSEC");

  dxf.Pair(0, "SECTION");
  dxf.Pair(2, "TABLES");
  dxf.Pair(0, "TABLE");
  dxf.Pair(2, "LTYPE");
  dxf.Pair(70, 1);
  dxf.Pair(0, "LTYPE");
  dxf.Pair(2, "CONTINUOUS");
  dxf.Pair(70, 0);
  dxf.Pair(3, "Solid line");
  dxf.Pair(72, 65);
  dxf.Pair(73, 0);
  dxf.Number(40, 0);
  dxf.Pair(0, "ENDTAB");
  dxf.Pair(0, "TABLE");
  dxf.Pair(2, "LAYER");
  // The table's entry count, to be kept in step with the Layer calls below.
  dxf.Pair(70, 3);
  Layer(dxf, "0", ContourColour);
  Layer(dxf, ContourLayer, ContourColour);
  Layer(dxf, BaseCircleLayer, BaseCircleColour);
  dxf.Pair(0, "ENDTAB");
  dxf.Pair(0, "ENDSEC");

  dxf.Pair(0, "SECTION");
  dxf.Pair(2, "ENTITIES");
  dxf.Pair(0, "POLYLINE");
  dxf.Pair(8, ContourLayer);
  // Says that vertices follow; the reader takes them up to SEQEND.
  dxf.Pair(66, 1);
  dxf.Point(10, 0, 0);
  dxf.Pair(70, 1);  // closed
  // The first point is not repeated at the end: the closed flag draws the last side, from 359 back
  // to 0 degrees when there are 360 points.
  for (const ContourPoint& p : shape.contour) {
    dxf.Pair(0, "VERTEX");
    dxf.Pair(8, ContourLayer);
    dxf.Point(10, p.x, p.y);
  }
  dxf.Pair(0, "SEQEND");
  dxf.Pair(8, ContourLayer);
  dxf.Pair(0, "CIRCLE");
  dxf.Pair(8, BaseCircleLayer);
  dxf.Point(10, 0, 0);
  dxf.Number(40, shape.request.baseCircle);
  dxf.Pair(0, "ENDSEC");
  dxf.Pair(0, "EOF");
  return dxf.Take();
}

}  // namespace liftconv
