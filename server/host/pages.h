#pragma once

#include <httplib.h>

namespace quvex::server {

class FileArea;

/// Answers a GET or a HEAD: the help page at "/", the published files under "/downloads/".
void answerPage(const FileArea &files, httplib::Request &request, httplib::Response &response);

} // namespace quvex::server
