-- A generated workout is kept once per user and inputs (digest of its request and body); events
-- are pruned by age.
ALTER TABLE workouts ADD COLUMN digest TEXT;
CREATE UNIQUE INDEX workouts_by_inputs ON workouts (user_id, digest);
CREATE INDEX events_by_age ON events (created_at);
