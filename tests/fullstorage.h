// Storage that refuses writes, as a full disk does: a device, and a small file system of
// its own, for the tests of the images the drawing writes.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>
#include <algorithm>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

// A device that takes limit bytes and then refuses every write, as a full disk does.
class FullDevice final : public QIODevice {
public:
    explicit FullDevice(qint64 limit) : limit(limit) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 length) override
    {
        if (taken + length > limit) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        taken += length;
        return length;
    }

private:
    qint64 limit, taken = 0;
};

// A small file system of its own at at, full but for room bytes, in a mount namespace of
// this process's own (only as root); an empty path when it cannot be had.
inline QString FullFileSystem(const QString& at, qint64 room = 0)
{
    if (geteuid() != 0 || unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", at.toLocal8Bit().constData(), "tmpfs", 0,
              QByteArray("size=" + QByteArray::number(16384 + room)).constData()) != 0)
        return {};
    QFile filler(at + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {};
    const QByteArray block(1024, 'x');
    while (filler.write(block) == block.size()) {
    }
    // Room left for room bytes: the filler gives back what it took last.
    if (room > 0 && !filler.resize(std::max<qint64>(0, filler.size() - room)))
        return {};
    return at;
}

