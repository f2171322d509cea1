// The main window: the number grid, the key field, the log, the outline and one
// handler per button.
#pragma once

#include <memory>

#include "platform/forms.h"

struct Node;
class TButton;
class TEdit;
class TMemo;
class TStringGrid;
class TTreeView;
namespace Ui {
class TForm1;
}

class TForm1 : public TForm {
public:
    TForm1();
    ~TForm1() override;

    void FormCreate();
    void Button1Click();   // Set
    void Button2Click();   // Find
    void Button3Click();   // pre-order listing
    void Button4Click();   // Balance
    void Button5Click();   // + row
    void Button6Click();   // - row
    void Button7Click();   // Delete
    void Button8Click();   // DeleteAll
    void Button9Click();   // Add
    void Button10Click();  // ascending listing
    void Button11Click();  // post-order listing

private:
    // The designed layout; its class stays inside this unit.
    const std::unique_ptr<Ui::TForm1> ui;

public:
    // The controls, under the layout's names; the window owns them. Declared after ui,
    // which creates them first.
    TTreeView* const TreeView1;
    TStringGrid* const StringGrid1;
    TMemo* const Memo1;
    TEdit* const Edit1;
    TButton* const Button1;
    TButton* const Button2;
    TButton* const Button3;
    TButton* const Button4;
    TButton* const Button5;
    TButton* const Button6;
    TButton* const Button7;
    TButton* const Button8;
    TButton* const Button9;
    TButton* const Button10;
    TButton* const Button11;
};

// The one main window; valid from its creation until the process ends.
extern TForm1* Form1;
// The current tree; null when it is empty.
extern Node* Root;
