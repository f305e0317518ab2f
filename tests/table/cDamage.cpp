/*
 * Builds on-disk test fixtures: a copy of the game folder with one file damaged, and a settings
 * file that cannot be written. build walks the relative path one component per level, linking
 * entries off the path and making real folders along it. cUnwritableStore takes write permission
 * away, and for root lowers the thread's capabilities, in its constructor; its destructor gives
 * both back.
 */
#include "cDamage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

QString damageName(Damage damage)
{
    // A value outside the four enumerators falls out of the switch and gets an empty string.
    switch (damage) {
    case Damage::Missing:
        return QStringLiteral("missing");
    case Damage::Empty:
        return QStringLiteral("empty");
    case Damage::Truncated:
        return QStringLiteral("truncated halfway");
    case Damage::NotAPicture:
        return QStringLiteral("not a picture");
    }
    return {};
}

cDamagedGameFolder::cDamagedGameFolder(const QString& gameFolder, const QString& relativeFile, Damage damage)
{
    // Short-circuits: build runs only when the temporary folder exists and the damaged file is
    // there, so every level of build meets its head entry.
    m_valid = m_dir.isValid() && QFileInfo::exists(QDir(gameFolder).filePath(relativeFile))
              && build(gameFolder, m_dir.path(), relativeFile, damage);
}

bool cDamagedGameFolder::build(const QString& source, const QString& target, const QString& rest, Damage damage)
{
    // For "Cards/back.gif" head is "Cards" and tail "back.gif"; for "back.gif" the tail is empty,
    // which marks the file to damage.
    const QString head = rest.section(u'/', 0, 0);
    const QString tail = rest.section(u'/', 1);
    const QDir from(source);
    for (const QFileInfo& entry : from.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        const QString to = QDir(target).filePath(entry.fileName());
        if (entry.fileName() != head) {
            // Each listed entry other than head becomes a symbolic link to the original.
            if (!QFile::link(entry.absoluteFilePath(), to))
                return false;
            continue;
        }
        if (!tail.isEmpty()) {
            // A folder on the path is made for real, so that the recursion can replace one entry
            // inside it.
            if (!QDir(target).mkdir(entry.fileName()) || !build(entry.absoluteFilePath(), to, tail, damage))
                return false;
            continue;
        }
        QFile original(entry.absoluteFilePath());
        if (!original.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = original.readAll();
        QByteArray written;
        switch (damage) {
        case Damage::Missing:
            // No entry is created, so the file is absent from the copy.
            continue;
        case Damage::Empty:
            break;
        case Damage::Truncated:
            // Integer halving: a 101-byte file keeps its first 50 bytes.
            written = bytes.left(bytes.size() / 2);
            break;
        case Damage::NotAPicture:
            written = "This file was damaged on purpose: it holds only this text.\n";
            break;
        }
        QFile damaged(to);
        // For Empty nothing is written, so a zero-byte file is made and a write of 0 bytes passes
        // the size check.
        if (!damaged.open(QIODevice::WriteOnly) || damaged.write(written) != written.size())
            return false;
    }
    return true;
}

namespace {

bool readCapabilities(std::array<__user_cap_data_struct, 2>& data)
{
    // A version 3 header with pid 0 addresses the calling thread; that version spreads each set
    // over two 32-bit words, hence the array of two.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data.data()) == 0;
}

bool writeCapabilities(std::array<__user_cap_data_struct, 2>& data)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data.data()) == 0;
}

}  // namespace

cUnwritableStore::cUnwritableStore(const QString& file) : m_file(file), m_folder(QFileInfo(file).absolutePath())
{
    if (::chmod(QFile::encodeName(m_file).constData(), 0444) != 0
        || ::chmod(QFile::encodeName(m_folder).constData(), 0555) != 0)
        return;
    // Root writes through permission bits, so only then are capabilities lowered.
    if (::geteuid() == 0) {
        if (!readCapabilities(m_saved))
            return;
        std::array<__user_cap_data_struct, 2> reduced = m_saved;
        // Only the effective bits go, in the first word; the permitted set stays, so the saved
        // sets can be written back.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_FOWNER));
        if (!writeCapabilities(reduced))
            return;
        m_capabilitiesDropped = true;
    }
    m_valid = true;
}

cUnwritableStore::~cUnwritableStore()
{
    // Capabilities come back first; the modes are then set to fixed values, not the ones found at
    // construction.
    if (m_capabilitiesDropped)
        writeCapabilities(m_saved);
    ::chmod(QFile::encodeName(m_folder).constData(), 0755);
    ::chmod(QFile::encodeName(m_file).constData(), 0644);
}
