#pragma once
// A large data packet allocates and frees tens of megabytes in small blocks
// (one per row, one per text). By default glibc hands freed memory back to
// the kernel as soon as 128 KiB lie free at the top of the heap, so every
// large query pays a page fault for each page again; on some virtual machines
// that costs more than the whole transfer. A program that receives or sends
// large packets (the client, kalvo-cli, the server) calls this once at its
// start: up to 128 MiB of freed memory stays in the process for reuse, and
// blocks below 32 MiB come from the heap instead of mappings of their own.

namespace kalvo::process {

void RetainFreedMemory();

} // namespace kalvo::process
