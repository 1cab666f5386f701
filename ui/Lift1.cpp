/*
 * Handles the main window's events: loading a lift file, converting it and saving the results. A
 * file picked with the button and one given by name both leave their name in open1 and meet in
 * LoadLiftFile, which reads it into memo1, converts those lines, fills the three result panes and
 * passes the profile to the attached LiftCurve. The save handlers take their text from the panes,
 * so the form itself keeps no converted data.
 */
#include "ui/Lift1.h"

#include <array>
#include <utility>

#include "core/LiftTables.h"
#include "names/Names.h"
#include "platform/FormatSettings.h"
#include "ui/Lift1Form.h"
#include "ui/LiftCurve.h"

namespace liftconv {

TForm1* Form1 = nullptr;

namespace {

constexpr const char* CamFilter = "Cam Text Files|*.txt";
constexpr const char* S96Filter = "S96 Text Files|*.S96";

// One Add for each line, as one update of the pane, so that a table of a million lines reaches
// the screen in one step.
void AddLines(TStrings& pane, const LineList& lines) {
  pane.BeginUpdate();
  try {
    for (const std::string& line : lines) pane.Add(line);
  } catch (...) {
    // The failing path has to end the update too, since each BeginUpdate needs its EndUpdate.
    pane.EndUpdate();
    throw;
  }
  pane.EndUpdate();
}

}  // namespace

// The three method names have to match the OnClick strings in Lift1Components, and the names given
// to Component have to match that table's Name column.
TForm1::TForm1()
    : TForm(Lift1Form, std::array<FormMethod, 3>{{
                           {"Button1Click", [this](TObject* sender) { Button1Click(sender); }},
                           {"Button2Click", [this](TObject* sender) { Button2Click(sender); }},
                           {"Button3Click", [this](TObject* sender) { Button3Click(sender); }},
                       }}),
      memo1(Component<TMemo>("memo1")),
      open1(Component<TOpenDialog>("open1")),
      save1(Component<TSaveDialog>("save1")),
      Button1(Component<TButton>("Button1")),
      Button2(Component<TButton>("Button2")),
      memo2(Component<TMemo>("memo2")),
      memo3(Component<TMemo>("memo3")),
      Label1(Component<TLabel>("Label1")),
      Label2(Component<TLabel>("Label2")),
      s96memo(Component<TMemo>("s96memo")),
      Button3(Component<TButton>("Button3")),
      Label3(Component<TLabel>("Label3")),
      Label4(Component<TLabel>("Label4")) {
  AcceptFileDrops([this](const std::string& fileName) { OpenLiftFile(fileName); });
  // LoadLiftFile calls LiftCurve::Of, which throws unless this has run.
  LiftCurve::Attach(*this, {memo1, memo2, memo3, s96memo});
}

void TForm1::Button1Click(TObject* /*Sender*/) {
  memo1->Lines->Clear();
  open1->Filter = CamFilter;
  if (!open1->Execute()) return;
  LoadLiftFile();
}

void TForm1::OpenLiftFile(const std::string& fileName) {
  memo1->Lines->Clear();
  open1->FileName = fileName;
  ShowBusyUntilEventEnds();
  LoadLiftFile();
}

void TForm1::LoadLiftFile() {
  memo1->Lines->LoadFromFile(open1->FileName);

  LineList lines;
  const int count = memo1->Lines->Count();
  lines.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) lines.push_back((*memo1->Lines)[i]);
  // Converting before the first Clear below means that an exception here leaves the result panes
  // untouched.
  LiftConversion conversion = ConvertLiftLines(lines, DecimalSeparator());
  const LiftTables& tables = conversion.tables;

  memo2->Lines->Clear();
  memo3->Lines->Clear();
  s96memo->Lines->Clear();
  AddLines(*s96memo->Lines, tables.S96Table);
  AddLines(*memo2->Lines, tables.OpeningSide);
  AddLines(*memo3->Lines, tables.ClosingSide);
  // The profile is moved out last, when the tables, which live in the same conversion, have been
  // copied to the panes.
  LiftCurve::Of(*this).Follow(open1->FileName, std::move(conversion.profile), conversion.peakIndex);
}

void TForm1::Button2Click(TObject* /*Sender*/) {
  // Both save buttons share save1, so each sets its own filter before the dialog runs.
  save1->Filter = CamFilter;
  if (!save1->Execute()) return;
  memo2->Lines->SaveToFile(OutputName(save1->FileName, OpeningSuffix));
  memo3->Lines->SaveToFile(OutputName(save1->FileName, ClosingSuffix));
}

void TForm1::Button3Click(TObject* /*Sender*/) {
  save1->Filter = S96Filter;
  if (!save1->Execute()) return;
  s96memo->Lines->SaveToFile(OutputName(save1->FileName, S96Suffix));
}

}  // namespace liftconv
