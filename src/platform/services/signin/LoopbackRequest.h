#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/services/signin/LoopbackHttp.h"

namespace wl {

/// The whole HTTP answer (status line, headers, page; the connection closes after it) to the
/// request `received` (its bytes up to and including the blank line after the headers, or more
/// than `longest` bytes of it). A GET of `path` goes to `handle` with its decoded query; anything
/// else (another method or path, a request too long or broken) is answered without it.
std::string AnswerLoopbackRequest(std::string_view received, const std::string& path, std::size_t longest,
                                  const std::function<LoopbackReply(const LoopbackQuery&)>& handle);

/// The parameters of a query ("a=1&b=x%20y"): '+' and percent escapes decoded; of a repeated
/// name the first counts.
LoopbackQuery DecodeLoopbackQuery(std::string_view query);

}  // namespace wl
