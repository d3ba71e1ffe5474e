-- The first schema: content, users and their answers, events and generated workouts.
CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE content (
    kind TEXT NOT NULL,
    position BIGINT NOT NULL,
    doc TEXT NOT NULL,
    PRIMARY KEY (kind, position));
CREATE TABLE users (
    id BIGSERIAL PRIMARY KEY,
    external_id TEXT NOT NULL UNIQUE,
    created_at TEXT NOT NULL);
CREATE TABLE assessment_values (
    id BIGSERIAL PRIMARY KEY,
    user_id BIGINT NOT NULL REFERENCES users(id),
    assessment_id BIGINT NOT NULL,
    value TEXT,
    left_value TEXT,
    right_value TEXT,
    created_at TEXT NOT NULL);
CREATE INDEX assessment_values_by_user ON assessment_values (user_id, assessment_id, id);
CREATE TABLE events (
    id BIGSERIAL PRIMARY KEY,
    user_id BIGINT NOT NULL REFERENCES users(id),
    name TEXT NOT NULL,
    ref_type TEXT,
    ref_id TEXT,
    properties TEXT,
    created_at TEXT NOT NULL);
CREATE INDEX events_by_user ON events (user_id, id);
CREATE TABLE workouts (
    id BIGSERIAL PRIMARY KEY,
    user_id BIGINT NOT NULL REFERENCES users(id),
    template_id BIGINT,
    request TEXT NOT NULL,
    body TEXT NOT NULL,
    created_at TEXT NOT NULL);
