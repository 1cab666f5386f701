#pragma once
// Unit Lift1: the tool's only window. "Open File" loads a lift file into the input pane and fills
// the three result panes; "Save Files" writes the opening and closing sides; "Save" writes the
// S96 table. The panes are the state: each save writes what its pane shows.

#include <string>

#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

namespace liftconv {

// The application's title: the caption of every error box, distinct from the window's caption.
inline constexpr const char* ApplicationTitle = "Tarvek lift conversion";

class TForm1 : public TForm {
 public:
  TForm1();

  TMemo* memo1;
  TOpenDialog* open1;
  TSaveDialog* save1;
  TButton* Button1;
  TButton* Button2;
  TMemo* memo2;
  TMemo* memo3;
  TLabel* Label1;
  TLabel* Label2;
  TMemo* s96memo;
  TButton* Button3;
  TLabel* Label3;
  TLabel* Label4;

  // "Open File": clear the input pane, ask for a lift file, load it, convert its lines, and put
  // the three tables into the result panes. A cancel leaves the input pane empty and the
  // results as they were; a line that is not a number leaves the results as they were. A file
  // converted goes on to the lift curve window.
  void Button1Click(TObject* Sender);
  // What "Open File" does once its dialog has chosen `fileName`: the file named on the command
  // line or dropped onto the window. The input pane is cleared, the open dialog will offer the
  // name next, and the file is loaded and converted.
  void OpenLiftFile(const std::string& fileName);
  // "Save Files": the opening side to NAME.OPN, then the closing side to NAME.CLS.
  void Button2Click(TObject* Sender);
  // "Save": the S96 table to NAME.S96.
  void Button3Click(TObject* Sender);

 private:
  // "Open File" from its load on: the file named by open1 into the input pane, its lines
  // converted, the tables into the result panes.
  void LoadLiftFile();
};

extern TForm1* Form1;

}  // namespace liftconv
