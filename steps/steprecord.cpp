#include "steprecord.h"

StepRecorder::StepRecorder() : previous(attached)
{
    attached = this;
}

StepRecorder::~StepRecorder()
{
    if (attached == this) {
        attached = previous;
        return;
    }
    // Ended before one made after it: that one comes back to the recorder before this.
    for (StepRecorder* r = attached; r; r = r->previous) {
        if (r->previous == this) {
            r->previous = previous;
            return;
        }
    }
}

void StepRecorder::clear()
{
    std::vector<StepEvent>().swap(events);
    refusedText.clear();
}

StepsPaused::StepsPaused() : saved(StepRecorder::attached)
{
    StepRecorder::attached = nullptr;
}

StepsPaused::~StepsPaused()
{
    StepRecorder::attached = saved;
}
