#pragma once
// The stored description of the main window: every property that differs from the platform's
// defaults, in the order in which the components are created.

#include <array>

#include "platform/Forms.h"

namespace liftconv {

// clang-format off
inline constexpr std::array<ComponentDescription, 13> Lift1Components{{
  // Name      Kind                        Left  Top Width Height Caption      Tab ScrollBars                OnClick
  {"Label1",  ComponentKind::Label,       240,  20,   23,   13, "OPN"},
  {"Label2",  ComponentKind::Label,       384,  20,   20,   13, "CLS"},
  {"Label3",  ComponentKind::Label,       572,  12,   19,   13, "S96"},
  {"Label4",  ComponentKind::Label,       220,   4,  202,   13, "Opening side                           Closing side "},
  {"memo1",   ComponentKind::Memo,          8,  36,  125,  449, {},           0, TScrollStyle::ssVertical},
  {"Button1", ComponentKind::Button,        8,   4,  125,   25, "Open File",  1, TScrollStyle::ssNone,     "Button1Click"},
  {"Button2", ComponentKind::Button,      196, 452,  261,   25, "Save Files", 2, TScrollStyle::ssNone,     "Button2Click"},
  {"memo2",   ComponentKind::Memo,        196,  36,  121,  405, {},           3, TScrollStyle::ssVertical},
  {"memo3",   ComponentKind::Memo,        332,  36,  125,  409, {},           4, TScrollStyle::ssVertical},
  {"s96memo", ComponentKind::Memo,        516,  36,  137,  409, {},           5, TScrollStyle::ssVertical},
  {"Button3", ComponentKind::Button,      516, 452,  137,   25, "Save",       6, TScrollStyle::ssNone,     "Button3Click"},
  {"open1",   ComponentKind::OpenDialog,  432, 100},
  {"save1",   ComponentKind::SaveDialog,  432, 144},
}};
// clang-format on

inline constexpr FormDescription Lift1Form{
    .Caption = "Split Lift in two Files and to S96 format",
    .Left = 265,
    .Top = 291,
    .Width = 683,
    .Height = 538,
    .FontName = "MS Sans Serif",
    .FontPointSize = 8,
    .Components = Lift1Components,
};

}  // namespace liftconv
