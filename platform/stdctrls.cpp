#include "stdctrls.h"

#include "forms.h"

void TButton::SetOnClick(std::function<void()> handler)
{
    // Writing out what the command held back can take as long as the command itself, so
    // the busy cursor stays up until Dispatch has done that too.
    connect(this, &QPushButton::clicked, this, [handler = std::move(handler)] {
        const TBusyCursor busy;
        Dispatch(handler);
    });
}
