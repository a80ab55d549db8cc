#pragma once
// A large data packet allocates and frees tens of megabytes in small blocks
// (one per row, one per text). By default glibc hands freed memory back to
// the kernel as soon as 128 KiB lie free at the top of the heap, so every
// large query pays a page fault for each page again; on some virtual machines
// that costs more than the whole transfer. A program that receives large
// packets (the client, kalvo-cli) calls this once at its start: up to 128 MiB
// of freed memory stays in the process for reuse, and blocks below 32 MiB
// come from the heap instead of mappings of their own.

namespace kalvo::process {

void RetainFreedMemory();

// The server serves many connections, each on a thread of its own, and glibc
// gives each busy thread a heap of its own that returns memory only when
// freeing leaves more than the trim threshold free at its top: with the
// retention above, every heap would keep all it ever held, and twenty large
// requests at once would leave the server gigabytes large. The server calls
// this instead: a heap keeps at most 4 MiB it freed, and blocks of 1 MiB and
// more (a request's buffer, its texts) are mappings of their own, returned
// as soon as they are freed.
void RetainLittleFreedMemory();

// Hands back to the system the memory that lies free inside the heaps: for a
// server after a large request.
void GiveBackFreedMemory();

} // namespace kalvo::process
