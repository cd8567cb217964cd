// The schema of "ozlyn.db": migration 1 with its 14 tables and 7 indexes. The text is part of
// the file format (its checksum is in every database's ledger): never edit it; add a version.
#include "host/sql/sql.h"

namespace ozlyn::host {
namespace {

constexpr std::string_view kCreateOzlynTables = R"sql(
CREATE TABLE IF NOT EXISTS workspaces (
  id TEXT PRIMARY KEY NOT NULL,
  name TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  updated_at INTEGER NOT NULL,
  preferences TEXT
);

CREATE TABLE IF NOT EXISTS import_jobs (
  id TEXT PRIMARY KEY NOT NULL,
  workspace_id TEXT NOT NULL,
  file_name TEXT NOT NULL,
  file_type TEXT NOT NULL,
  file_size INTEGER NOT NULL,
  file_hash TEXT NOT NULL,
  status TEXT NOT NULL DEFAULT 'pending',
  total_rows INTEGER NOT NULL DEFAULT 0,
  processed_rows INTEGER NOT NULL DEFAULT 0,
  failed_rows INTEGER NOT NULL DEFAULT 0,
  mapping_profile_id TEXT,
  created_at INTEGER NOT NULL,
  completed_at INTEGER,
  error_message TEXT
);

CREATE TABLE IF NOT EXISTS listings (
  id TEXT PRIMARY KEY NOT NULL,
  workspace_id TEXT NOT NULL,
  import_job_id TEXT,
  item_id TEXT NOT NULL,
  sku TEXT,
  title TEXT NOT NULL,
  description TEXT,
  price TEXT,
  quantity INTEGER NOT NULL DEFAULT 1,
  currency TEXT NOT NULL DEFAULT 'USD',
  condition TEXT,
  status TEXT NOT NULL DEFAULT 'imported',
  local_status TEXT NOT NULL DEFAULT 'ok',
  validation_state TEXT NOT NULL DEFAULT 'pending',
  validation_issues TEXT,
  data TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  updated_at INTEGER NOT NULL
);

CREATE TABLE IF NOT EXISTS snapshots (
  id TEXT PRIMARY KEY NOT NULL,
  listing_id TEXT NOT NULL,
  snapshot_type TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  data TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS changes (
  id TEXT PRIMARY KEY NOT NULL,
  listing_id TEXT NOT NULL,
  operation_id TEXT,
  field TEXT NOT NULL,
  op TEXT NOT NULL,
  before TEXT,
  after TEXT,
  source TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  validation TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS import_jobs_new (
  id TEXT PRIMARY KEY NOT NULL,
  workspace_id TEXT NOT NULL,
  file_name TEXT NOT NULL,
  file_type TEXT NOT NULL,
  file_size INTEGER NOT NULL,
  file_hash TEXT NOT NULL,
  status TEXT NOT NULL DEFAULT 'pending',
  total_rows INTEGER NOT NULL DEFAULT 0,
  processed_rows INTEGER NOT NULL DEFAULT 0,
  failed_rows INTEGER NOT NULL DEFAULT 0,
  mapping_profile_id TEXT,
  created_at INTEGER NOT NULL,
  completed_at INTEGER,
  error_message TEXT
);

CREATE TABLE IF NOT EXISTS imports (
  id TEXT PRIMARY KEY NOT NULL,
  file_name TEXT NOT NULL,
  dialect TEXT NOT NULL,
  rows_total INTEGER NOT NULL,
  rows_imported INTEGER NOT NULL,
  rows_skipped INTEGER NOT NULL,
  created_at INTEGER NOT NULL,
  meta TEXT
);

CREATE TABLE IF NOT EXISTS history (
  id TEXT PRIMARY KEY NOT NULL,
  kind TEXT NOT NULL,
  label TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  meta TEXT
);

CREATE TABLE IF NOT EXISTS templates (
  id TEXT PRIMARY KEY NOT NULL,
  name TEXT NOT NULL,
  kind TEXT NOT NULL,
  payload TEXT NOT NULL,
  updated_at INTEGER NOT NULL
);

CREATE TABLE IF NOT EXISTS ozlyn_kv (
  key TEXT PRIMARY KEY NOT NULL,
  value TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS bulk_ops (
  id TEXT PRIMARY KEY NOT NULL,
  kind TEXT NOT NULL,
  label TEXT NOT NULL,
  listing_ids TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  meta TEXT
);

CREATE TABLE IF NOT EXISTS revision_batches (
  id TEXT PRIMARY KEY NOT NULL,
  workspace_id TEXT NOT NULL,
  filename TEXT NOT NULL,
  file_path TEXT,
  file_hash TEXT NOT NULL,
  listing_count INTEGER NOT NULL DEFAULT 0,
  change_count INTEGER NOT NULL DEFAULT 0,
  validation_result TEXT,
  status TEXT NOT NULL DEFAULT 'draft',
  generated_at INTEGER NOT NULL,
  exported_at INTEGER,
  included_listing_ids TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS result_imports (
  id TEXT PRIMARY KEY NOT NULL,
  workspace_id TEXT NOT NULL,
  batch_id TEXT,
  file_name TEXT NOT NULL,
  file_type TEXT NOT NULL,
  total_rows INTEGER NOT NULL DEFAULT 0,
  success_count INTEGER NOT NULL DEFAULT 0,
  warning_count INTEGER NOT NULL DEFAULT 0,
  failure_count INTEGER NOT NULL DEFAULT 0,
  unknown_count INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL
);

CREATE TABLE IF NOT EXISTS result_records (
  id TEXT PRIMARY KEY NOT NULL,
  result_import_id TEXT NOT NULL,
  batch_id TEXT,
  listing_id TEXT,
  marketplace_item_id TEXT NOT NULL,
  status TEXT NOT NULL,
  raw_message TEXT NOT NULL,
  normalized_explanation TEXT,
  error_code TEXT,
  changed_fields TEXT,
  created_at INTEGER NOT NULL
);

CREATE INDEX IF NOT EXISTS idx_changes_listing ON changes(listing_id);
CREATE INDEX IF NOT EXISTS idx_changes_operation ON changes(operation_id);
CREATE INDEX IF NOT EXISTS idx_listings_status ON listings(local_status);
CREATE INDEX IF NOT EXISTS idx_listings_item ON listings(item_id);
CREATE INDEX IF NOT EXISTS idx_snapshots_listing ON snapshots(listing_id);
CREATE INDEX IF NOT EXISTS idx_results_batch ON result_records(batch_id);
CREATE INDEX IF NOT EXISTS idx_results_item ON result_records(marketplace_item_id);
)sql";

}  // namespace

MigrationRegistry ozlynMigrations() {
  return {
      {"sqlite:ozlyn.db", {Migration{1, "create_ozlyn_tables", std::string(kCreateOzlynTables)}}}};
}

}  // namespace ozlyn::host
