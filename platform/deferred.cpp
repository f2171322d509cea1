/*
 * Keeps one list of the objects holding changes, emptied by a direct FlushDeferred or by one
 * queued on the event loop.
 */
#include "deferred.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <algorithm>
#include <vector>

namespace {

std::vector<TDeferred*>& Waiting()
{
    static std::vector<TDeferred*> waiting;
    return waiting;
}

}  // namespace

TDeferred::~TDeferred()
{
    // Otherwise the list would keep a pointer to a destroyed object.
    if (scheduled)
        Done();
}

void TDeferred::Schedule()
{
    if (scheduled)
        return;
    scheduled = true;
    auto& waiting = Waiting();
    // Only the first object on an empty list queues a flush; those added after it share that call.
    if (waiting.empty() && QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] { FlushDeferred(); }, Qt::QueuedConnection);
    waiting.push_back(this);
}

void TDeferred::Done()
{
    if (!scheduled)
        return;
    scheduled = false;
    auto& waiting = Waiting();
    waiting.erase(std::remove(waiting.begin(), waiting.end(), this), waiting.end());
}

void FlushDeferred()
{
    // Each Flush calls Done, which takes the object off the list.
    auto& waiting = Waiting();
    // The list is read afresh each round, newest first, because a Flush may add or remove entries.
    while (!waiting.empty()) {
        TDeferred* next = waiting.back();
        next->Flush();
        next->Done();  // in case Flush had nothing to do
    }
}
