#pragma once
// The reactive state container: providers, notifiers, async values, families.
