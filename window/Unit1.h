// The main window: the number grid, the key field, the log, the outline and one
// handler per button.
#pragma once

#include "platform/forms.h"
#include "ui_Unit1.h"

struct Node;

class TForm1 : public TForm, public Ui::TForm1 {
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
};

// The one main window; valid from its creation until the process ends.
extern TForm1* Form1;
// The current tree; null when it is empty.
extern Node* Root;
