#pragma once

#include <QString>

#include <functional>
#include <memory>

// What the user sees while Run_And_Wait waits for an outside program, made
// afresh for each wait and gone with it. It only reports that the user asks
// to stop waiting; the runner asks again and decides. The runner itself
// needs no window: the program's windows install theirs when its parts are
// joined.
class WaitingFeedback
{
public:
    virtual ~WaitingFeedback() = default;

    // Shows the wait until the feedback goes; `stopRequested` runs each time
    // the user asks to stop waiting.
    virtual void show(std::function<void()> stopRequested) = 0;
};

// Makes the feedback of a wait for `waitingFor` ("the sender"), or none where
// nothing can be shown (no windows): the run then simply waits.
using WaitingFeedbackMaker = std::function<std::unique_ptr<WaitingFeedback>(const QString &waitingFor)>;

// Installed when the program's parts are joined (tests install their own);
// until then every run simply waits.
void setWaitingFeedback(WaitingFeedbackMaker make);
