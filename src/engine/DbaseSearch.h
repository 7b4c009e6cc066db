// Finding and filtering values in the table held (being written).
#pragma once
