#pragma once

namespace korv {

/// Lets the heap grow in huge pages, where the system has them. Reading a large project otherwise spends more
/// time in page faults than in parsing. To be called once, at the start of the process.
void prefer_huge_pages();

}  // namespace korv
