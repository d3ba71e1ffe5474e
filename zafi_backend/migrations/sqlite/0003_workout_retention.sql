-- Generated workouts are kept within bounds (per user and in all), and the ones handed out
-- longest ago go first: last_use orders the workouts by when each was last handed out (a number
-- that grows by one with each hand-out; whole-second times would tie).
ALTER TABLE workouts ADD COLUMN last_use BIGINT NOT NULL DEFAULT 0;
UPDATE workouts SET last_use = id;
CREATE INDEX workouts_by_use ON workouts (last_use, id);
CREATE INDEX workouts_by_user_use ON workouts (user_id, last_use, id);
