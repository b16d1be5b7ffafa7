#include "server/installation/pinyin.h"

#include "platform/core/encoding.h"

namespace quvex::server {

QString pinyinInitial(const QString &text)
{
    // GBK orders the common characters by pronunciation. These are the first one of each initial, and the last of all.
    static const QByteArray firsts = toGbk("啊芭擦搭蛾发噶哈击喀垃妈拿哦啪期然撒塌挖昔压匝");
    static const QByteArray last = toGbk("座");
    const QString initials = "ABCDEFGHJKLMNOPQRSTWXYZ";
    constexpr uchar leastSecondByte = 0xA1;

    const QByteArray code = toGbk(text.left(1));
    if (code.size() == 2 && uchar(code[1]) >= leastSecondByte && code <= last) {
        for (qsizetype index = initials.size() - 1; index >= 0; --index) {
            if (code >= firsts.mid(index * 2, 2))
                return initials[index];
        }
    }
    return text.left(1).toUpper();
}

} // namespace quvex::server
