-- The three schemas: shared lookups (universal), the installation's domain
-- (dominiox) and the demo campaign (campanha_demo).
CREATE DATABASE IF NOT EXISTS universal CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;
CREATE DATABASE IF NOT EXISTS dominiox CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;
CREATE DATABASE IF NOT EXISTS campanha_demo CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;
