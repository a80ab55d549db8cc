#pragma once
// The drafts of the benchmark's run of every posted kind: five-line documents
// of each kind in turn, on the shop's stores, partners and subjects, each of
// them such that its audit passes.

#include "bench/posting/bench_books.h"
#include "bench/posting/bench_shop.h"

namespace kalvo::bench {

// The `number`th draft of the run.
Draft AddMixDraft(db::Connection &db, QRandomGenerator &random, const Shop &shop, int number, int goodsPerStore);

} // namespace kalvo::bench
