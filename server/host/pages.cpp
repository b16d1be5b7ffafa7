/*
 * Answers a browser's plain requests with a built-in help text or with files that FileArea finds.
 * answerPage() first takes the ranges out of the request, then opens the file and puts back at
 * most one range, which clipped() has fitted to the file's size. sendFile() only leaves a provider
 * with the response: the file is read block by block while httplib sends it, after answerPage()
 * has returned.
 */
#include "server/host/pages.h"

#include "server/host/file_area.h"

#include <QFile>

namespace quvex::server {

namespace {

constexpr std::string_view DownloadsPath = "/downloads/";
constexpr char ContentType[] = "application/octet-stream";
constexpr size_t BlockSize = 256 * 1024;
constexpr int StatusNotFound = 404;
constexpr int StatusBadRange = 416;

constexpr char HelpPage[] = R"(<!DOCTYPE html>
<html lang="zh-CN">
<meta charset="utf-8">
<title>QUVEX 帮助</title>
<body style="font: 16px/1.8 sans-serif; max-width: 42em; margin: 3em auto; color: #1f2937">
<h1>QUVEX</h1>
<p>应用服务器正在运行。</p>
<ul>
<li>登录：启动 QUVEX 客户端，输入用户编号和密码，选择账套。</li>
<li>业务流程：销售合同 → 审核 → 下单 → 生产完工 → 送货 → 对账、开票 → 收款。点击首页流程图中的方框即可打开对应的窗口。</li>
<li>看不到某个菜单，或按钮提示没有权限：请联系管理员为您的角色授权。</li>
<li>报表模板更新后，请在客户端的帮助菜单中选择“报表”进行同步。</li>
<li>无法连接：请核对客户端 QUVEX.ini 中的 HostIP、Port 和 SecureKey。</li>
</ul>
</body>
</html>
)";

/// The range with both ends inside a file of `size` bytes; nothing when none of it is.
std::optional<httplib::Range> clipped(httplib::Range range, qint64 size)
{
    // A missing end is -1. Of 1000 bytes, "-200" arrives as (-1, 200) and becomes 800 to 999,
    // "900-5000" becomes 900 to 999, and "1000-" begins past the end and gives nothing.
    auto [first, last] = range;
    if (first < 0) // "The last so many bytes."
        first = std::max<qint64>(0, size - std::exchange(last, -1));
    if (last < 0 || last >= size)
        last = size - 1;
    return first <= last ? std::optional(httplib::Range(first, last)) : std::nullopt;
}

void sendFile(const std::shared_ptr<QFile> &file, httplib::Response &response)
{
    if (file->size() == 0)
        return response.set_content("", ContentType);
    // The captured pointer keeps the file open for as long as httplib holds the provider. A call
    // sends one block at most, and httplib asks again from the next offset. An empty read ends the
    // transfer as failed, which is why an empty file is answered above.
    response.set_content_provider(
        file->size(), ContentType, [file](size_t offset, size_t length, httplib::DataSink &sink) {
            const QByteArray block =
                file->seek(qint64(offset)) ? file->read(qint64(std::min(length, BlockSize))) : QByteArray();
            return !block.isEmpty() && sink.write(block.data(), block.size());
        });
}

} // namespace

void answerPage(const FileArea &files, httplib::Request &request, httplib::Response &response)
{
    // httplib applies the request's ranges to any answer without checking them, so it gets back only a sound one.
    const httplib::Ranges ranges = std::exchange(request.ranges, {});
    if (request.path == "/")
        return response.set_content(HelpPage, "text/html; charset=utf-8");

    const std::optional<QString> path =
        request.path.starts_with(DownloadsPath)
            ? files.publicFile(QString::fromStdString(request.path.substr(DownloadsPath.size())))
            : std::nullopt;
    const auto file = std::make_shared<QFile>(path.value_or(QString()));
    if (!path || !file->open(QIODevice::ReadOnly)) {
        response.status = StatusNotFound;
        return;
    }

    // With several ranges, as with none, the request's list stays empty and the whole file is
    // sent.
    if (ranges.size() == 1) {
        const std::optional<httplib::Range> range = clipped(ranges.front(), file->size());
        if (!range) {
            response.status = StatusBadRange;
            return;
        }
        request.ranges = {*range};
    }
    response.set_header("Accept-Ranges", "bytes");
    sendFile(file, response);
}

} // namespace quvex::server
